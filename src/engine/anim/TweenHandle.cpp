/*
 * Looks the tween up by id in the current engine's manager on each call, so without an engine or a
 * matching entry nothing happens. Setters write straight into that entry, which the manager reads
 * at its next step. A default handle holds id 0, which no tween gets.
 */
#include "engine/anim/TweenHandle.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/core/Ref.h"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto* manager = TweenManager::Current())
    if (auto* entry = manager->Find(id_)) entry->track.ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (auto* manager = TweenManager::Current())
    if (auto* entry = manager->Find(id_)) {
      // Any negative count becomes -1, and 0 becomes 1.
      entry->loops = loops < 0 ? -1 : std::max(loops, 1);
      entry->loopType = type;
    }
  return *this;
}

TweenHandle TweenHandle::SetDelay(double seconds) const {
  if (auto* manager = TweenManager::Current())
    if (auto* entry = manager->Find(id_)) entry->delay = std::max(seconds, 0.0);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  // A finished entry can still be found until the manager sweeps it, but its callback has already
  // been taken, so a new one would never run.
  if (auto* manager = TweenManager::Current())
    if (auto* entry = manager->Find(id_); entry && !entry->done) entry->onComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::BindTo(const Trackable* owner) const {
  if (auto* manager = TweenManager::Current())
    if (auto* entry = manager->Find(id_)) entry->track.target = owner ? owner->Id() : TrackedId{};
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (auto* manager = TweenManager::Current())
    if (auto* entry = manager->Find(id_)) manager->Kill(*entry, complete);
}

bool TweenHandle::IsActive() const {
  auto* manager = TweenManager::Current();
  auto* entry = manager ? manager->Find(id_) : nullptr;
  return entry && TweenManager::Live(*entry);
}

}  // namespace engine
