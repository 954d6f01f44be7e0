// A small state machine over named bool parameters. Each state is entered
// when a parameter takes a given value and either plays a clip or brings
// the local scale to a target over a transition time; a button's pressed
// look is two of them:
//
//   animator->AddScaleState("isPressed", true, {0.95f, 0.95f, 1}, 0.08);
//   animator->AddScaleState("isPressed", false, {1, 1, 1}, 0.08);
//
// Only a change of value enters a state; the latest one entered wins. A
// parameter never set reads false. While switched off, the animator jumps
// straight to the end of a state, and switching it off finishes a
// transition under way, so nothing is left half-way.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Animator : public Behaviour {
 public:
  void AddScaleState(std::string parameter, bool value, Vec3 scale, double transition);
  void AddClipState(std::string parameter, bool value, AnimationClip clip);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // A scale transition or a clip is under way.
  bool IsInTransition() const { return current_.has_value(); }

 protected:
  void OnDisable() override { Finish(); }

 private:
  friend class AnimationSystem;

  struct State {
    std::string parameter;
    bool value = false;
    bool playsClip = false;
    Vec3 scale = Vec3::One();
    double transition = 0;
    AnimationClip clip;
  };

  void AddState(State state);
  void Enter(size_t index);
  void Finish();
  bool Advance(double now);

  std::map<std::string, bool, std::less<>> parameters_;
  std::vector<State> states_;
  std::optional<size_t> current_;  // state whose motion is under way
  Vec3 fromScale_{};
  double startTime_ = 0;
};

}  // namespace engine
