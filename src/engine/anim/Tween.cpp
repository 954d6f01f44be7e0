#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/anim/Motion.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// std::lerp gives both ends exactly, so finished tweens sit on their targets.
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)}; }

TweenManager& Manager() { return Engine::Current().Module<TweenManager>(); }

// A tween of one Vec3 property of a transform, read by `get` and written by `set`.
template <class Get, class Set>
TweenHandle TransformTween(Transform* target, Vec3 end, double duration, Get get, Set set) {
  if (!target) return {};
  Ref<Transform> ref(target);
  auto start = std::make_shared<Vec3>();
  TweenTrack track;
  track.target = target->Id();
  track.duration = duration;
  track.begin = [ref, start, get] {
    if (Transform* t = ref.Get()) *start = get(*t);
  };
  track.apply = [ref, start, end, set](float k) {
    if (Transform* t = ref.Get()) set(*t, Lerp(*start, end, k));
  };
  return Manager().Start(std::move(track));
}

}  // namespace

TweenHandle Tween::Move(Transform* target, Vec3 worldTarget, double duration) {
  return TransformTween(
      target, worldTarget, duration, [](const Transform& t) { return t.Position(); },
      [](Transform& t, Vec3 v) { t.SetPosition(v); });
}

TweenHandle Tween::MoveLocal(Transform* target, Vec3 localTarget, double duration) {
  return TransformTween(
      target, localTarget, duration, [](const Transform& t) { return t.localPosition; },
      [](Transform& t, Vec3 v) { t.localPosition = v; });
}

TweenHandle Tween::Scale(Transform* target, Vec3 localScale, double duration) {
  return TransformTween(
      target, localScale, duration, [](const Transform& t) { return t.localScale; },
      [](Transform& t, Vec3 v) { t.localScale = v; });
}

TweenHandle Tween::ShakeX(Transform* target, double duration, float strength, int vibrato) {
  if (!target) return {};
  if (Motion::reduced) return Dim(target, duration);
  Ref<Transform> ref(target);
  struct State {
    float startX = 0;
    float unitsPerLocal = 1;  // world units per local unit along x
  };
  auto state = std::make_shared<State>();
  // Each swing is half an oscillation; a whole number of them brings the
  // sine back to zero at the end, and the fading envelope gets there too.
  const float swings = static_cast<float>(std::max(1L, std::lround(vibrato * duration)));
  TweenTrack track;
  track.target = target->Id();
  track.duration = duration;
  track.ease = Ease::Linear;
  track.begin = [ref, state] {
    Transform* t = ref.Get();
    if (!t) return;
    state->startX = t->localPosition.x;
    const Transform* parent = t->Parent();
    const float scale = parent ? parent->LossyScale().x : 1;
    state->unitsPerLocal = scale != 0 ? scale : 1;
  };
  // The local x, not the world position: layout owns the anchored position
  // of UI elements and would undo a shake written there.
  track.apply = [ref, state, strength, swings](float k) {
    Transform* t = ref.Get();
    if (!t) return;
    if (k == 0 || k == 1) {
      t->localPosition.x = state->startX;
      return;
    }
    const float offset = strength * (1 - k) * std::sin(std::numbers::pi_v<float> * swings * k);
    t->localPosition.x = state->startX + offset / state->unitsPerLocal;
  };
  return Manager().Start(std::move(track));
}

// A shake's still form: the object dims to a third and comes back, through
// a CanvasGroup of its own so the dim covers all it holds.
TweenHandle Tween::Dim(Transform* target, double duration) {
  Object* owner = target->Owner();
  auto* group = owner->GetComponent<CanvasGroup>();
  if (!group) group = owner->AddComponent<CanvasGroup>();
  Ref<CanvasGroup> ref(group);
  auto start = std::make_shared<float>(1.0f);
  TweenTrack track;
  track.target = target->Id();
  track.duration = duration;
  track.ease = Ease::Linear;
  track.begin = [ref, start] {
    if (CanvasGroup* g = ref.Get()) *start = g->alpha;
  };
  track.apply = [ref, start](float k) {
    CanvasGroup* g = ref.Get();
    if (!g) return;
    g->alpha = k == 0 || k == 1 ? *start : *start * (1 - 0.65f * std::sin(std::numbers::pi_v<float> * k));
  };
  return Manager().Start(std::move(track));
}

TweenHandle Tween::Value(float from, float to, double duration, std::function<void(float)> setter) {
  TweenTrack track;
  track.duration = duration;
  track.apply = [from, to, setter = std::move(setter)](float k) {
    if (setter) setter(std::lerp(from, to, k));
  };
  return Manager().Start(std::move(track));
}

int Tween::KillAll(const Trackable* target, bool complete) {
  if (!target) return 0;
  auto* manager = TweenManager::Current();
  return manager ? manager->KillAll(target->Id(), complete) : 0;
}

int Tween::KillAll(const Object* object, bool complete) {
  if (!object) return 0;
  return KillAll(object->GetTransform(), complete) + KillAll(static_cast<const Trackable*>(object), complete);
}

bool Tween::IsTweening(const Trackable* target) {
  auto* manager = TweenManager::Current();
  return target && manager && manager->IsTweening(target->Id());
}

size_t Tween::ActiveCount() {
  auto* manager = TweenManager::Current();
  return manager ? manager->ActiveCount() : 0;
}

}  // namespace engine
