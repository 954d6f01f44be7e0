/*
 * Runs one clip at a time on the owning object. Play stores the clip's index and the system's
 * present time, writes the clip's first values and adds the component to AnimationSystem, which
 * calls Advance each frame until it returns false. The position is always now minus the stored
 * start, never a sum of frame steps.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClips.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Absorbs the rounding of fixed-step frame times (see TweenManager).
constexpr double kEpsilon = 1e-6;

}  // namespace

void Animation::AddClip(AnimationClip added) {
  for (AnimationClip& existing : clips_)
    if (existing.name == added.name) {
      // Replaced in place, so the index in playing_ still refers to the same slot.
      existing = std::move(added);
      return;
    }
  clips_.push_back(std::move(added));
}

bool Animation::AddStandardClip(std::string_view name) {
  std::optional<AnimationClip> standard = AnimationClips::Standard(name);
  if (!standard) return false;
  AddClip(std::move(*standard));
  return true;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const AnimationClip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  if (!Enabled() || !Owner() || !Owner()->ActiveInHierarchy()) return false;
  AnimationSystem* system = AnimationSystem::Current();
  if (!system) return false;
  const AnimationClip* found = GetClip(name);
  // Looked up anew because the added clip can move the vector's storage. A failed call returns
  // before playing_ changes, so a running clip goes on.
  if (!found && AddStandardClip(name)) found = GetClip(name);
  if (!found) {
    Log::Warning("Animation on '" + Owner()->Name() + "' has no clip named '" + std::string(name) + "'");
    return false;
  }
  playing_ = static_cast<size_t>(found - clips_.data());
  startTime_ = system->Time();
  found->Sample(Owner(), 0);
  system->Add(this);
  return true;
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && clips_[*playing_].name == name; }

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play(clip);
}

bool Animation::Advance(double now) {
  if (!playing_) return false;
  if (!IsActiveAndEnabled()) {
    Stop();
    return false;
  }
  const AnimationClip& current = clips_[*playing_];
  const double length = current.Length();
  const double t = now - startTime_;
  // At 0.7 s a loop of 0.25 s samples 0.2. A loop of zero length falls through and ends at once.
  if (current.loop && length > 0) {
    current.Sample(Owner(), std::fmod(std::max(t, 0.0), length));
    return true;
  }
  // A 0.25 s clip reached at 0.2499999 s counts as over and is sampled at exactly its length,
  // leaving the last keys' values.
  if (t >= length - kEpsilon) {
    current.Sample(Owner(), length);
    Stop();
    return false;
  }
  current.Sample(Owner(), t);
  return true;
}

}  // namespace engine
