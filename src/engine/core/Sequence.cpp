/*
 * Drives coroutines by polling: a wait records a WaitState in its coroutine's promise, and a
 * scheduler pass tests the wait of each task's innermost sequence and resumes that one when it is
 * ready. A nested sequence that ends continues its awaiter directly, so one resume can carry a
 * task through several levels. The clock and the name of the resumed task are statics shared by
 * all schedulers, and waits measure from that clock, so it must be set before sequences run.
 * Stopping only marks a task and destroys its coroutine; the entry is erased later, when no pass
 * walks the list.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Clock {
  uint64_t frame = 0;
  uint64_t endOfFramePass = 0;
  double time = 0;
};

Clock& SharedClock() {
  static Clock clock;
  return clock;
}

// Fixed steps don't add up exactly in binary; a wait for 0.1 s must not
// slip a frame because 4 steps plus 0.1 came out a hair above 10 steps.
constexpr double kTimeTolerance = 1e-6;

// The name of the task being resumed, for the error log.
const std::string* resumedName = nullptr;

// "Sequence 'name'" while a named sequence runs, else just the word.
std::string Named(const char* word) {
  const std::string& name = Scheduler::CurrentName();
  return name.empty() ? std::string(word) : std::string(word) + " '" + name + "'";
}

}  // namespace

const std::string& Scheduler::CurrentName() {
  static const std::string none;
  return resumedName ? *resumedName : none;
}

void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  // Set before the awaiter is resumed, because this promise may no longer exist when that call
  // returns.
  h.promise().done = true;
  // The awaiting sequence may destroy this frame: nothing of it is touched after.
  if (std::coroutine_handle<> next = h.promise().continuation) next.resume();
}

void Sequence::promise_type::unhandled_exception() {
  // A failing sequence ends, and so does every sequence awaiting it; the
  // game goes on.
  failed = true;
  // Rethrown to sort the error by type. If A awaits B and B awaits C, an exception in C is logged
  // there, while B and A each end with Failed and add no line of their own.
  try {
    throw;
  } catch (const Failed&) {
    // Logged by the nested sequence that failed.
  } catch (const std::exception& e) {
    Log::Error(Named("Sequence") + " stopped by an error: " + e.what());
  } catch (...) {
    Log::Error(Named("Sequence") + " stopped by an error");
  }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    Reset();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

void Sequence::Reset() {
  if (handle_) handle_.destroy();
  handle_ = {};
}

// Follows child links down to the last sequence that is not done. The result is null for an empty
// Sequence, so callers that read its promise must rule that out first.
Sequence::Handle Sequence::Leaf() const {
  Handle h = handle_;
  while (h && h.promise().child && !h.promise().child.promise().done) h = h.promise().child;
  return h;
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
  h.promise().wait = {WaitKind::Seconds, Scheduler::CurrentFrame(), Scheduler::CurrentTime() + seconds, {}};
}

void WaitForFrame::await_suspend(Sequence::Handle h) const {
  h.promise().wait = {WaitKind::Frame, Scheduler::CurrentFrame(), 0, {}};
}

// Here the frame field holds an end-of-frame pass count, not a frame number; ResumeEndOfFrame
// compares it with its own count.
void WaitForEndOfFrame::await_suspend(Sequence::Handle h) const {
  h.promise().wait = {WaitKind::EndOfFrame, Scheduler::CurrentEndOfFramePass(), 0, {}};
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
  h.promise().wait = {WaitKind::Until, Scheduler::CurrentFrame(), 0, predicate};
}

uint64_t Scheduler::CurrentFrame() { return SharedClock().frame; }
uint64_t Scheduler::CurrentEndOfFramePass() { return SharedClock().endOfFramePass; }
double Scheduler::CurrentTime() { return SharedClock().time; }
void Scheduler::SetClock(uint64_t frame, uint64_t endOfFramePass, double time) {
  SharedClock() = {frame, endOfFramePass, time};
}

Scheduler::~Scheduler() { StopAll(); }

SequenceId Scheduler::Start(TrackedId owner, Sequence sequence, std::string name) {
  // The coroutine has already run to its first wait by now, so one without waits is finished and
  // never becomes a task. Real ids start at 1, which leaves 0 free to mean none.
  if (sequence.Done()) return 0;
  auto task = std::make_unique<Task>();
  task->id = ++lastId_;
  task->owner = owner;
  task->sequence = std::move(sequence);
  task->name = std::move(name);
  tasks_.push_back(std::move(task));
  return lastId_;
}

// Cuts at the first dot after the last slash: "ui/Door.test.cpp" with function "Open" gives
// "Door.Open".
std::string SequenceSite::Name() const {
  std::string_view stem = file;
  if (const size_t slash = stem.find_last_of("/\\"); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
  if (const size_t dot = stem.find('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
  return std::string(stem) + "." + function;
}

SequenceHandle Scheduler::StartHeld(TrackedId owner, Sequence sequence, std::string name) {
  const SequenceId id = Start(owner, std::move(sequence), std::move(name));
  return id ? SequenceHandle(self_, id) : SequenceHandle();
}

bool Scheduler::IsRunning(SequenceId id) const {
  for (const auto& task : tasks_)
    if (task->id == id) return !task->stopped && !task->sequence.Done();
  return false;
}

SequenceHandle& SequenceHandle::operator=(SequenceHandle&& other) noexcept {
  if (this != &other) {
    Stop();
    scheduler_ = std::exchange(other.scheduler_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void SequenceHandle::Stop() {
  // The lock fails once the scheduler is gone, and then there is nothing left to stop.
  if (auto scheduler = scheduler_.lock(); scheduler && id_) (*scheduler)->Stop(id_);
  scheduler_.reset();
  id_ = 0;
}

bool SequenceHandle::Running() const {
  auto scheduler = scheduler_.lock();
  return scheduler && id_ && (*scheduler)->IsRunning(id_);
}

void Scheduler::Kill(Task& task) {
  // Marked before the coroutine is destroyed: destructors of its locals may call Stop for this
  // same task, and the mark keeps them from destroying it twice.
  task.stopped = true;
  // A sequence that stops itself is destroyed once its step returns.
  if (!task.running) task.sequence.Reset();
}

void Scheduler::Stop(SequenceId id) {
  for (auto& task : tasks_)
    if (task->id == id && !task->stopped) Kill(*task);
}

void Scheduler::StopOwnedBy(TrackedId owner) {
  for (auto& task : tasks_)
    if (task->owner == owner && !task->stopped) Kill(*task);
}

void Scheduler::StopAll() {
  for (auto& task : tasks_)
    if (!task->stopped) Kill(*task);
  Compact();
}

size_t Scheduler::Running() const {
  size_t n = 0;
  for (const auto& task : tasks_)
    if (!task->stopped && !task->sequence.Done()) ++n;
  return n;
}

double Scheduler::NextDue(double now) const {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& task : tasks_) {
    if (task->stopped || task->sequence.Done()) continue;
    const WaitState& wait = task->sequence.Leaf().promise().wait;
    // Waits on frames, conditions or the end of a frame have no known deadline, so a single one
    // makes the answer `now`.
    if (wait.kind != WaitKind::Seconds) return now;
    // Uses the same tolerance as ResumeFrame: a wait until 12.5 is due from 12.499999.
    due = std::min(due, wait.until - kTimeTolerance);
  }
  return due;
}

void Scheduler::Resume(Task& task) {
  Sequence::Handle leaf = task.sequence.Leaf();
  leaf.promise().wait = {};
  task.running = true;
  // Saved and put back so that a resume made from inside another sequence's step leaves the outer
  // name in place.
  const std::string* outer = std::exchange(resumedName, &task.name);
  leaf.resume();
  resumedName = outer;
  task.running = false;
  // Covers both endings: the outermost sequence finished, or it was stopped during its own step,
  // when Kill could only mark it.
  if (task.stopped || task.sequence.Done()) {
    task.stopped = true;
    task.sequence.Reset();
  }
}

void Scheduler::Pass(const std::function<bool(TrackedId)>& ownerRuns,
                     const std::function<bool(const WaitState&)>& ready) {
  // Sequences started during this pass wait for the next one.
  ++passDepth_;
  // With 3 tasks at the start, one started during the pass lands at index 3 and is not visited.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    // The reference stays valid when a step starts a sequence and tasks_ reallocates, since each
    // Task is a separate heap object.
    Task& task = *tasks_[i];
    if (task.stopped) continue;
    // Asked before the wait is tested, so the predicate of an owner that no longer runs is not
    // called.
    if (!ownerRuns(task.owner)) {
      Kill(task);
      continue;
    }
    if (ready(task.sequence.Leaf().promise().wait)) Resume(task);
  }
  --passDepth_;
  Compact();
}

void Scheduler::ResumeFrame(uint64_t frame, double time, const std::function<bool(TrackedId)>& ownerRuns) {
  Pass(ownerRuns, [&](const WaitState& wait) {
    switch (wait.kind) {
      case WaitKind::Frame:
        return frame > wait.frame;
      case WaitKind::Seconds:
        // The frame test makes even a wait of 0 seconds last until a later frame.
        return frame > wait.frame && time + kTimeTolerance >= wait.until;
      case WaitKind::Until:
        // An empty predicate counts as fulfilled.
        return frame > wait.frame && (!wait.predicate || wait.predicate());
      case WaitKind::None:
        return true;
      case WaitKind::EndOfFrame:
        return false;
    }
    return false;
  });
}

void Scheduler::ResumeEndOfFrame(const std::function<bool(TrackedId)>& ownerRuns) {
  // Advanced and published before the pass, so a wait begun during pass 5 records 5 and is not
  // ready until pass 6.
  ++endOfFramePass_;
  SharedClock().endOfFramePass = endOfFramePass_;
  Pass(ownerRuns,
       [this](const WaitState& wait) { return wait.kind == WaitKind::EndOfFrame && endOfFramePass_ > wait.frame; });
}

void Scheduler::Compact() {
  // A step may call StopAll, and erasing entries then would shift the indices the surrounding pass
  // still walks.
  if (passDepth_ > 0) return;
  std::erase_if(tasks_, [](const auto& task) { return task->stopped && !task->running; });
}

}  // namespace engine
