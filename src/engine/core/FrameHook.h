// The frame loop's phases, and the handle that keeps a hook in one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

enum class FramePhase { Input, AfterSequences, Layout, Render };

class FrameHooks;

// A hook in the frame loop, removed when this is destroyed (or reassigned).
// One that outlives its engine is harmless.
class FrameHook {
 public:
  FrameHook() = default;
  FrameHook(FrameHook&& other) noexcept : hooks_(std::exchange(other.hooks_, {})), id_(std::exchange(other.id_, 0)) {}
  FrameHook& operator=(FrameHook&& other) noexcept;
  FrameHook(const FrameHook&) = delete;
  FrameHook& operator=(const FrameHook&) = delete;
  ~FrameHook() { Remove(); }

  void Remove();
  bool Active() const { return !hooks_.expired() && id_ != 0; }

 private:
  friend class Engine;
  FrameHook(std::weak_ptr<FrameHooks> hooks, uint64_t id) : hooks_(std::move(hooks)), id_(id) {}

  std::weak_ptr<FrameHooks> hooks_;
  uint64_t id_ = 0;
};

// The hooks of one engine, by phase. Removal during a pass only marks the
// entry, so the pass can go on walking; hooks added during a pass of their
// own phase run in it.
class FrameHooks {
 public:
  uint64_t Add(FramePhase phase, std::function<void()> hook);
  void Remove(uint64_t id);
  void Run(FramePhase phase);
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id;
    FramePhase phase;
    std::function<void()> hook;
    bool removed = false;
  };
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t lastId_ = 0;
  int running_ = 0;
};

}  // namespace engine
