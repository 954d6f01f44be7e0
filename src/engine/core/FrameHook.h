// The frame loop's phases, and the handle that keeps a hook in one.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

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

}  // namespace engine
