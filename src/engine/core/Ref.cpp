/*
 * Keeps a process-wide table that ties each live Trackable to a slot index and a generation.
 * Construction takes a freed slot or appends one and stores the pair as the id; destruction
 * empties the slot and moves its generation on, so ids handed out earlier stop matching in Lookup.
 * Each slot also keeps a name for error messages and the era its occupant was made in.
 */
#include "engine/core/Ref.h"

#include <fmt/format.h>

#include "engine/core/Assert.h"

namespace engine {
namespace {

struct Slot {
  Trackable* target = nullptr;
  uint32_t generation = 1;
  // The occupant before this generation: its object's name, and whether it was one of its components.
  std::string lastName;
  bool lastWasComponent = false;
  uint32_t era = 0;  // of the live occupant
};

uint32_t& CurrentEra() {
  static uint32_t era = 0;
  return era;
}

// Slot 0 stays unused so that a zeroed id is always absent.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

}  // namespace

Trackable::Trackable() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].target = this;
  slots[index].era = CurrentEra();
  id_ = {index, slots[index].generation};
}

void Trackable::RememberName(std::string objectName, bool isComponent) {
  Slot& slot = Slots()[id_.index];
  slot.lastName = std::move(objectName);
  slot.lastWasComponent = isComponent;
}

Trackable::~Trackable() {
  auto& slot = Slots()[id_.index];
  slot.target = nullptr;
  // An id {5, 1} goes stale here because slot 5 moves on to generation 2. On overflow 0 is
  // skipped, since Lookup reads it as an empty handle.
  if (++slot.generation == 0) slot.generation = 1;
  FreeSlots().push_back(id_.index);
}

uint32_t Trackable::OpenEra() {
  // Counted apart from the current era, so resuming an older one never leads to a reused number:
  // after opening 1 and 2 and resuming 1, the next one opened is 3.
  static uint32_t last = 0;
  return CurrentEra() = ++last;
}

void Trackable::ResumeEra(uint32_t era) { CurrentEra() = era; }

std::vector<Trackable*> Trackable::LiveOfEra(uint32_t era) {
  std::vector<Trackable*> live;
  for (const Slot& slot : Slots())
    if (slot.target && slot.era == era) live.push_back(slot.target);
  return live;
}

Trackable* Trackable::Lookup(TrackedId id) {
  if (id.generation == 0) return nullptr;
  const auto& slots = Slots();
  if (id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.target : nullptr;
}

std::string Trackable::NameOfGone(TrackedId id) {
  const auto& slots = Slots();
  if (id.generation == 0) return "an empty handle";
  if (id.index < slots.size()) {
    const Slot& slot = slots[id.index];
    // The name kept is of the generation just before the slot's current one.
    const uint32_t previous = slot.generation == 1 ? UINT32_MAX : slot.generation - 1;
    // With the slot at generation 3, the name answers for generation 2 only; an id of generation 1
    // gets the generic text.
    if (previous == id.generation && !slot.lastName.empty())
      return slot.lastWasComponent ? fmt::format("a component of object '{}'", slot.lastName)
                                   : fmt::format("object '{}'", slot.lastName);
  }
  return fmt::format("a destroyed thing (handle {}:{})", id.index, id.generation);
}

void Trackable::ReportGone(TrackedId id) {
  ENGINE_ASSERT(false, "used " + NameOfGone(id) + " through a handle after it was destroyed");
}

}  // namespace engine
