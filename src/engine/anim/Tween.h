// Starts tweens: a value moving from where it is to a target over a time,
// shaped by an ease (OutQuad unless set). Positions are world units, as
// everywhere in the engine. Each call returns a handle to chain settings on:
//
//   Tween::Move(coin, target, 0.6).SetEase(Ease::InOutSine).OnComplete([] { ... });
//
// A tween on a transform is bound to it: destroying the object ends the
// tween silently. Start values are read when the tween starts (after its
// delay), so a tween set up behind another one on the same target picks up
// where the first left it.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Trackable;
class Transform;

class Tween {
 public:
  // World position.
  static TweenHandle Move(Transform* target, Vec3 worldTarget, double duration);
  // Position relative to the parent (for UI, an offset in world units on top of the layout).
  static TweenHandle MoveLocal(Transform* target, Vec3 localTarget, double duration);
  static TweenHandle Scale(Transform* target, Vec3 localScale, double duration);
  // Shakes the object sideways by up to `strength` world units, `vibrato`
  // swings a second, dying down linearly; it ends exactly where it began.
  // With motion turned down (engine::Motion) it dims and comes back instead.
  static TweenHandle ShakeX(Transform* target, double duration, float strength, int vibrato = 10);
  // Calls `setter` with the value each frame; bind it to an owner with BindTo.
  static TweenHandle Value(float from, float to, double duration, std::function<void(float)> setter);

  // Kills every tween bound to `target`; returns how many.
  static int KillAll(const Trackable* target, bool complete = false);
  // The tweens of the object's transform and those bound to the object.
  static int KillAll(const Object* object, bool complete = false);
  static bool IsTweening(const Trackable* target);
  // Tweens running or waiting, in the current engine.
  static size_t ActiveCount();

 private:
  static TweenHandle Dim(Transform* target, double duration);
};

}  // namespace engine
