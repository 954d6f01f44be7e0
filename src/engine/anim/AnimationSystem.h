// The engine module that plays clips, animator transitions and particle
// effects. It runs once per frame after the sequences, beside the tweens,
// and advances by the engine's clock from the moment each one started, so
// a 0.25 s clip started in one frame ends exactly 15 frames of 1/60 s later.
// Components add themselves when they start something and drop out when
// they are done, destroyed or switched off.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/Ref.h"

namespace engine {

class Animation;
class Animator;
class Engine;
class ParticleEffect;

class AnimationSystem {
 public:
  explicit AnimationSystem(Engine& engine);
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The current engine's system, or null when no engine runs.
  static AnimationSystem* Current();

  void Add(Animation* animation);
  void Add(Animator* animator);
  void Add(ParticleEffect* effect);

  double Time() const;
  // Components with something in progress.
  size_t RunningCount() const { return animations_.size() + animators_.size() + effects_.size(); }

 private:
  void Update();
  template <class T>
  static void AdvanceAll(std::vector<Ref<T>>& list, double now);

  Engine& engine_;
  FrameHook hook_;
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ParticleEffect>> effects_;
};

}  // namespace engine
