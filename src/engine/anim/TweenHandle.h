// A weak handle to a running tween, returned by the Tween factories. It
// holds only the tween's id: once the tween has finished, been killed or
// lost its target, every call on the handle does nothing and IsActive()
// reads false. The setters return the handle so calls chain:
//
//   Tween::Scale(t, {0.9f, 0.9f, 1}, 0.25).SetLoops(4, LoopType::Yoyo).OnComplete(done);
#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"

namespace engine {

class Trackable;

// Restart plays every leg from the start value to the end value; Yoyo
// plays the odd legs backwards, so an even number of legs ends where it began.
enum class LoopType { Restart, Yoyo };

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}

  TweenHandle SetEase(Ease ease) const;
  // `loops` legs in all (1 plays once); -1 loops until killed.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Seconds to wait before starting; the start value is read after it.
  TweenHandle SetDelay(double seconds) const;
  // Called once after the last leg; never for a tween killed without completing.
  TweenHandle OnComplete(std::function<void()> callback) const;
  // The tween dies silently with `owner` (for Value tweens whose setter
  // writes into an object). Transform tweens are bound to their transform.
  TweenHandle BindTo(const Trackable* owner) const;

  // Stops the tween where it is; with `complete`, first jumps to the final
  // value and calls OnComplete.
  void Kill(bool complete = false) const;
  // Running or waiting out its delay.
  bool IsActive() const;

  uint64_t Id() const { return id_; }
  bool operator==(const TweenHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

}  // namespace engine
