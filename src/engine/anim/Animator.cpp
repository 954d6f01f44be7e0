/*
 * Turns changes of bool parameters into motion of the owner. SetBool finds the state for the new
 * value and enters it, which records the start time and scale, applies the first step and joins
 * AnimationSystem; Advance then runs each frame until Finish writes the end values. One state at
 * most is under way, and entering another replaces it without finishing it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Absorbs the rounding of fixed-step frame times (see TweenManager).
constexpr double kEpsilon = 1e-6;

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)}; }

}  // namespace

void Animator::AddScaleState(std::string parameter, bool value, Vec3 scale, double transition) {
  State state;
  state.parameter = std::move(parameter);
  state.value = value;
  state.scale = scale;
  state.transition = transition;
  AddState(std::move(state));
}

void Animator::AddClipState(std::string parameter, bool value, AnimationClip clip) {
  State state;
  state.parameter = std::move(parameter);
  state.value = value;
  state.playsClip = true;
  state.clip = std::move(clip);
  AddState(std::move(state));
}

void Animator::AddState(State state) {
  for (State& existing : states_)
    if (existing.parameter == state.parameter && existing.value == state.value) {
      existing = std::move(state);
      return;
    }
  states_.push_back(std::move(state));
}

bool Animator::GetBool(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  // A new name is stored as false, so setting it to false first counts as no change and enters
  // nothing.
  bool& stored = parameters_[name];
  if (stored == value) return;
  stored = value;
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].parameter == name && states_[i].value == value) {
      Enter(i);
      return;
    }
}

void Animator::Enter(size_t index) {
  current_ = index;
  AnimationSystem* system = AnimationSystem::Current();
  if (!system || !IsActiveAndEnabled()) {
    Finish();
    return;
  }
  startTime_ = system->Time();
  // Starting from the present scale avoids a jump on reversal: released half-way from 1 to 0.95, a
  // button grows back from 0.975 over the full transition time.
  fromScale_ = GetTransform()->localScale;
  // Applies the state at time 0. A transition of zero length finishes right here and never joins
  // the system.
  if (!Advance(startTime_)) return;
  system->Add(this);
}

void Animator::Finish() {
  if (!current_) return;
  const State& state = states_[*current_];
  // Once cleared, a second Finish does nothing. A looping clip interrupted here also lands on its
  // last key.
  current_.reset();
  if (state.playsClip)
    state.clip.Sample(Owner(), state.clip.Length());
  else
    GetTransform()->localScale = state.scale;
}

bool Animator::Advance(double now) {
  if (!current_) return false;
  if (!IsActiveAndEnabled()) {
    Finish();
    return false;
  }
  const State& state = states_[*current_];
  const double t = now - startTime_;
  if (state.playsClip) {
    const double length = state.clip.Length();
    if (state.clip.loop && length > 0) {
      state.clip.Sample(Owner(), std::fmod(std::max(t, 0.0), length));
      return true;
    }
    if (t >= length - kEpsilon) {
      Finish();
      return false;
    }
    state.clip.Sample(Owner(), t);
    return true;
  }
  if (t >= state.transition - kEpsilon) {
    Finish();
    return false;
  }
  // The check above has already ended zero-length transitions, so this never divides by zero. At
  // 0.02 s of 0.08 s the factor is 0.25.
  GetTransform()->localScale = Lerp(fromScale_, state.scale, static_cast<float>(t / state.transition));
  return true;
}

}  // namespace engine
