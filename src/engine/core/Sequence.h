// Timed sequences as C++20 coroutines.
//
//   Sequence Blink() {
//     co_await WaitForSeconds{0.5};
//     co_await WaitForFrame{};
//     co_await Other();           // runs a nested sequence to its end
//   }
//   blink_ = StartSequence(Blink());   // stops when blink_ is reassigned or goes
//   Keep(StartSequence(Blink()));      // runs its course, or ends with the behaviour
//
// A sequence runs synchronously up to its first wait when it is called.
// Started through a behaviour, it belongs to that behaviour and is destroyed
// (never resumed) when its handle goes or the behaviour's object is
// deactivated or destroyed, so cleanup belongs in RAII guards, not after a
// wait. A sequence that changes an object's state is started on that object.
// An exception ends the sequence, and every sequence awaiting it, with one
// error line in the log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

enum class WaitKind { None, Frame, Seconds, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  uint64_t frame = 0;  // frame (or end-of-frame pass) in which the wait began
  double until = 0;    // WaitForSeconds: game time to resume at
  std::function<bool()> predicate;
};

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    // Resumes the awaiting sequence itself rather than handing it back:
    // symmetric transfer needs tail calls, which WebAssembly builds lack.
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    WaitState wait;
    Handle child;                          // nested sequence being awaited
    std::coroutine_handle<> continuation;  // the sequence awaiting this one
    bool done = false;
    bool failed = false;  // ended by an error

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  ~Sequence() { Reset(); }

  bool Done() const { return !handle_ || handle_.promise().done; }
  void Reset();

  // The innermost running sequence: the one whose wait decides.
  Handle Leaf() const;

  struct Awaiter {
    Handle child;
    Handle parent{};
    bool await_ready() const noexcept { return !child || child.promise().done; }
    void await_suspend(Handle awaiting) noexcept {
      parent = awaiting;
      parent.promise().child = child;
      parent.promise().wait = {};
      child.promise().continuation = parent;
    }
    // The nested frame may die right after this: forget it. A nested
    // sequence that failed ends the one awaiting it too.
    void await_resume() {
      if (parent) parent.promise().child = {};
      if (child && child.promise().failed) throw Failed{};
    }
  };
  // Awaiting keeps ownership here: the nested frame dies with this object.
  Awaiter operator co_await() & noexcept { return {handle_}; }
  Awaiter operator co_await() && noexcept { return {handle_}; }

 private:
  // Carries a nested failure outwards; it was logged where it happened.
  struct Failed {};

  explicit Sequence(Handle h) : handle_(h) {}
  friend class Scheduler;
  Handle handle_;
};

// Resumes at the first sequence pass after `seconds` of game time have gone
// by, never in the frame the wait began.
struct WaitForSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's sequence pass.
struct WaitForFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been rendered (screenshots are taken there).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on; resumes when it holds.
// g++ 12 destroys a temporary awaiter's initialiser twice: capture by
// reference in `co_await WaitUntil{...}`, or name the awaiter first
// (`WaitUntil ready{pred}; co_await ready;`) when the predicate owns state.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

using SequenceId = uint64_t;

// Where a sequence was started, as std::source_location would give it (the
// browser build's standard library has none): the default argument of
// StartSequence fills it in at the caller.
struct SequenceSite {
  const char* file = "";
  const char* function = "";

  static constexpr SequenceSite Here(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION()) {
    return {file, function};
  }
  // "UIManager.CheckResult": the file's stem (one class to a file) and the function.
  std::string Name() const;
};

class Scheduler;

// A started sequence, stopped when this is destroyed (or reassigned). One
// that outlives its scheduler is harmless.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(SequenceHandle&& other) noexcept
      : scheduler_(std::exchange(other.scheduler_, {})), id_(std::exchange(other.id_, 0)) {}
  SequenceHandle& operator=(SequenceHandle&& other) noexcept;
  SequenceHandle(const SequenceHandle&) = delete;
  SequenceHandle& operator=(const SequenceHandle&) = delete;
  ~SequenceHandle() { Stop(); }

  void Stop();
  // Whether the sequence still waits to go on.
  bool Running() const;
  SequenceId Id() const { return id_; }
  // 0 for a sequence that finished in its first step (or none at all).
  bool operator==(SequenceId id) const { return id_ == id; }

 private:
  friend class Scheduler;
  SequenceHandle(std::weak_ptr<Scheduler*> scheduler, SequenceId id) : scheduler_(std::move(scheduler)), id_(id) {}

  std::weak_ptr<Scheduler*> scheduler_;
  SequenceId id_ = 0;
};

// Runs the started sequences of one engine. Owners are tracked weakly.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Held by the handle returned, which stops it when it goes; empty when the
  // sequence already finished during its first step. A name, when given, is
  // how the logs speak of it.
  SequenceHandle StartHeld(TrackedId owner, Sequence sequence, std::string name);
  bool IsRunning(SequenceId id) const;
  // The name of the sequence being resumed now, or empty.
  static const std::string& CurrentName();
  void Stop(SequenceId id);
  void StopOwnedBy(TrackedId owner);
  void StopAll();

  // The sequence pass of a frame (everything but end-of-frame waits).
  void ResumeFrame(uint64_t frame, double time, const std::function<bool(TrackedId)>& ownerRuns);
  // The end-of-frame pass.
  void ResumeEndOfFrame(const std::function<bool(TrackedId)>& ownerRuns);

  size_t Running() const;
  // The earliest game time a waiting sequence could resume: `now` for waits
  // on frames or conditions, the deadline for timed waits, infinity when
  // none waits.
  double NextDue(double now) const;
  uint64_t EndOfFramePasses() const { return endOfFramePass_; }

  // What a wait records as "now"; set by the engine before each pass.
  static uint64_t CurrentFrame();
  static uint64_t CurrentEndOfFramePass();
  static double CurrentTime();
  static void SetClock(uint64_t frame, uint64_t endOfFramePass, double time);

 private:
  struct Task {
    SequenceId id;
    TrackedId owner;
    Sequence sequence;
    std::string name;
    bool running = false;
    bool stopped = false;
  };
  // Returns 0 when the sequence already finished during its first step.
  SequenceId Start(TrackedId owner, Sequence sequence, std::string name);
  void Resume(Task& task);
  // Walks the tasks once and resumes those whose wait `ready` accepts.
  void Pass(const std::function<bool(TrackedId)>& ownerRuns, const std::function<bool(const WaitState&)>& ready);
  void Kill(Task& task);
  void Compact();

  std::vector<std::unique_ptr<Task>> tasks_;
  SequenceId lastId_ = 0;
  int passDepth_ = 0;  // tasks_ must not shrink while a pass walks it
  uint64_t endOfFramePass_ = 0;
  // What handles reach this scheduler through; gone with it.
  std::shared_ptr<Scheduler*> self_ = std::make_shared<Scheduler*>(this);
};

}  // namespace engine
