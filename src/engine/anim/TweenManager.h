// The engine module that runs every tween. Once per frame, after the
// sequences have resumed, it advances each tween by the engine's clock: a
// tween's progress is the frame time minus the time it was created (minus
// its delay), so on the fixed-step clock a 0.5 s tween created at one frame
// lands on its end value exactly 30 frames of 1/60 s later. Tweens run in
// creation order; a tween whose target is gone is dropped without a word.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;

// What one tween does to its target.
struct TweenTrack {
  TrackedId target;  // generation 0: bound to nothing
  double duration = 0;
  Ease ease = Ease::OutQuad;
  // Reads the start value; called once, when the tween starts (after its delay).
  std::function<void()> begin;
  // Writes the value for an eased fraction: 0 is the start value, 1 the end
  // value, either given exactly; overshooting curves go beyond.
  std::function<void(float)> apply;
};

class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current engine's manager, or null when no engine runs.
  static TweenManager* Current();

  TweenHandle Start(TweenTrack track);
  // Kills the tweens bound to `target`; returns how many.
  int KillAll(TrackedId target, bool complete = false);
  bool IsTweening(TrackedId target) const;
  size_t ActiveCount() const;

 private:
  friend class TweenHandle;
  struct Entry {
    uint64_t id = 0;
    TweenTrack track;
    int loops = 1;  // -1: until killed
    LoopType loopType = LoopType::Restart;
    double delay = 0;
    double createdAt = 0;
    std::function<void()> onComplete;
    bool started = false;
    bool done = false;
  };

  Entry* Find(uint64_t id) const;
  void Update();
  void Step(Entry& entry, double now);
  void Begin(Entry& entry);
  void Finish(Entry& entry);
  void Kill(Entry& entry, bool complete);
  static bool Live(const Entry& entry);

  Engine& engine_;
  FrameHook hook_;
  std::vector<std::unique_ptr<Entry>> entries_;  // ascending ids
};

}  // namespace engine
