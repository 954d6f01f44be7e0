/*
 * Keeps every hook in one list in the order added, and each pass calls those of its phase. A
 * removal made while any pass runs, nested ones included, only marks the entry; the outermost pass
 * sweeps the list when it ends.
 */
#include "engine/core/FrameHook.h"

#include <algorithm>

namespace engine {

uint64_t FrameHooks::Add(FramePhase phase, std::function<void()> hook) {
  entries_.push_back(std::make_unique<Entry>(Entry{++lastId_, phase, std::move(hook)}));
  return lastId_;
}

void FrameHooks::Remove(uint64_t id) {
  for (auto& entry : entries_)
    if (entry->id == id) entry->removed = true;
  if (running_ == 0) Sweep();
}

void FrameHooks::Run(FramePhase phase) {
  ++running_;
  // By index: a hook may add another, which runs in this pass if its phase is this one.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Entries are allocated singly, so this pointer holds even if the hook adds others and the
    // vector reallocates.
    Entry* entry = entries_[i].get();
    if (entry->phase == phase && !entry->removed) entry->hook();
  }
  if (--running_ == 0) Sweep();
}

size_t FrameHooks::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
}

void FrameHooks::Sweep() {
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
  if (this != &other) {
    Remove();
    hooks_ = std::exchange(other.hooks_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void FrameHook::Remove() {
  // Ids start at 1, so 0 means no hook; the lock fails once the engine's hooks are gone.
  if (auto hooks = hooks_.lock(); hooks && id_) hooks->Remove(id_);
  hooks_.reset();
  id_ = 0;
}

}  // namespace engine
