#include "engine/core/Ref.h"

namespace engine {
namespace {

struct Slot {
  Trackable* target = nullptr;
  uint32_t generation = 1;
};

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
  id_ = {index, slots[index].generation};
}

Trackable::~Trackable() {
  auto& slot = Slots()[id_.index];
  slot.target = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  FreeSlots().push_back(id_.index);
}

Trackable* Trackable::Lookup(TrackedId id) {
  if (id.generation == 0) return nullptr;
  const auto& slots = Slots();
  if (id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace engine
