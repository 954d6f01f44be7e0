/*
 * Keeps one list each of running animations, animators and particle effects, and advances them
 * from a hook that runs once a frame. Add puts a component on its list and requests a frame;
 * Update then calls its Advance with the engine's time until that returns false. Frames are
 * requested again only while a list still holds something.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  // A component started again while still listed keeps its single entry, so it is not advanced
  // twice a frame.
  if (item && std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameHook(FramePhase::AfterSequences, [this] { Update(); });
}

AnimationSystem* AnimationSystem::Current() {
  return Engine::HasCurrent() ? &Engine::Current().Module<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Animation* animation) {
  AddOnce(animations_, animation);
  engine_.RequestFrame();
}
void AnimationSystem::Add(Animator* animator) {
  AddOnce(animators_, animator);
  engine_.RequestFrame();
}
void AnimationSystem::Add(ParticleEffect* effect) {
  AddOnce(effects_, effect);
  engine_.RequestFrame();
}

double AnimationSystem::Time() const { return engine_.Time(); }

// By index, since advancing one may start another; the dead and the
// finished drop out.
template <class T>
void AnimationSystem::AdvanceAll(std::vector<Ref<T>>& list, double now) {
  std::vector<Ref<T>> running;
  for (size_t i = 0; i < list.size(); ++i) {
    // A copy, because Advance may add to this list and reallocate it.
    const Ref<T> ref = list[i];
    if (T* item = ref.Get(); item && item->Advance(now)) running.push_back(ref);
  }
  list = std::move(running);
}

void AnimationSystem::Update() {
  const double now = engine_.Time();
  AdvanceAll(animations_, now);
  AdvanceAll(animators_, now);
  AdvanceAll(effects_, now);
  if (!animations_.empty() || !animators_.empty() || !effects_.empty()) engine_.RequestFrame();
}

}  // namespace engine
