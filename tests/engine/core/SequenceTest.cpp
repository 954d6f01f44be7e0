/*
 * Checks when a sequence, a coroutine started on a behaviour, runs, waits, ends and gets
 * destroyed. The coroutines and their guards write into a shared journal while the tests step a
 * headless harness frame by frame, then compare the journal with an exact list, so both order and
 * frame number count. The first step of a sequence runs inside StartSequence, and later steps run
 * while the harness steps. Take hands over the lines so far and leaves the journal empty, which
 * lets one test check several stages in turn. Tables cover wait lengths, ways of ending a sequence
 * from outside, and errors thrown inside one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "backend/headless/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "support/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Journal;
using testsupport::Take;

// Owns the sequences under test and does nothing else.
class Host : public Behaviour {};

// Writes "<what>@<frame>".
void Note(Journal* journal, const std::string& what) {
  // The frame number is read when the line runs, not when the sequence was created. Before the
  // first Step it is 0, so a sequence started straight away notes "tick@0".
  journal->push_back(what + "@" + std::to_string(Time::frameCount()));
}

// Cleanup of a sequence: runs when its frame is destroyed, however it ends.
struct Guard {
  // Not owned. The journal has to outlive the sequence, because the last write comes from the
  // destructor.
  Journal* journal;
  std::string name;
  ~Guard() { journal->push_back(name + " guard"); }
};

class SequenceTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the harness already exists when the objects
  // are created. Host sits below Parent so that tests can also act on the owner through its
  // parent.
  SequenceTest() {
    parent = Object::Create("Parent");
    host = Object::Create("Host", parent)->AddComponent<Host>();
  }

  // Declared before the harness and therefore destroyed after it: a guard that runs while the
  // harness is torn down still has a journal to write to.
  Journal journal;
  headless::Harness harness;
  Object* parent = nullptr;
  Host* host = nullptr;
};

Sequence TwoSteps(Journal* j) {
  Guard guard{j, "two"};
  Note(j, "first");
  co_await WaitForFrame{};
  Note(j, "second");
}

Sequence NoWait(Journal* j) {
  Guard guard{j, "instant"};
  Note(j, "instant");
  co_return;
}

TEST_F(SequenceTest, FirstStepRunsInsideStartSequence) {
  harness.Step(1);
  const SequenceHandle id = host->StartSequence(TwoSteps(&journal));
  journal.push_back("returned");
  // A handle unequal to 0 means the sequence is still waiting. One that finished inside the call
  // compares equal to 0, as the second half of this test shows.
  EXPECT_NE(id, 0u);
  // One frame has passed, so the start was noted as "first@1". The next frame resumes the sequence
  // for "second@2", and its guard follows at once because the body has ended.
  harness.Step(2);
  EXPECT_THAT(Take(journal), ElementsAre("first@1", "returned", "second@2", "two guard"));

  // A sequence that never waits has run to its end when StartSequence returns.
  EXPECT_EQ(host->StartSequence(NoWait(&journal)), 0u);
  journal.push_back("returned");
  EXPECT_THAT(Take(journal), ElementsAre("instant@3", "instant guard", "returned"));
  EXPECT_EQ(harness.Engine().Sequences().Running(), 0u);
}

Sequence EveryWait(Journal* j, const bool* flag) {
  Note(j, "start");
  // Resumes in the same frame, after rendering: started in frame 1, it notes "end of frame@1"
  // behind "render".
  co_await WaitForEndOfFrame{};
  Note(j, "end of frame");
  co_await WaitForFrame{};
  Note(j, "next frame");
  co_await WaitForEndOfFrame{};
  Note(j, "end of frame");
  co_await WaitUntil{[flag] { return *flag; }};
  Note(j, "flag");
  co_await WaitUntil{[] { return true; }};  // holds at once, still waits a frame
  Note(j, "true");
}

TEST_F(SequenceTest, EachWaitResumesAtItsPlaceInTheFrame) {
  bool flag = false;
  Engine& engine = harness.Engine();
  const FrameHook frameMarks = testsupport::MarkFrames(engine, journal);
  const FrameHook renderMarks = testsupport::MarkRender(engine, journal);
  // Input hooks run before waiting sequences are looked at, so a flag raised in frame 4 is seen in
  // frame 4. In frame 3 the condition is still false and the sequence adds no line.
  const FrameHook raise = engine.AddFrameHook(FramePhase::Input, [&] {
    if (engine.FrameCount() == 4) flag = true;
  });
  auto* driver = Object::Create("Driver")->AddComponent<testsupport::HookRecorder>(&journal, "Driver");
  driver->on["Update"] = [&](testsupport::HookRecorder& self) {
    // Starting from Update puts "start@1" directly behind "Driver.Update". Keep hands the handle
    // to the driver, since a local one would end with this lambda.
    if (Time::frameCount() == 1) self.Keep(self.StartSequence(EveryWait(&journal, &flag)));
  };
  // Drops what was written during setup, so that the comparison begins with frame 1.
  Take(journal);
  harness.Step(5);
  EXPECT_THAT(
      Take(journal),
      ElementsAre("frame 1", "Driver.Start", "Driver.Update", "start@1", "render", "end of frame@1", "frame 2",
                  "Driver.Update", "next frame@2", "render", "end of frame@2", "frame 3", "Driver.Update", "render",
                  "frame 4", "Driver.Update", "flag@4", "render", "frame 5", "Driver.Update", "true@5", "render"));
}

Sequence Timed(uint64_t* resumedAt, double seconds) {
  co_await WaitForSeconds{seconds};
  *resumedAt = Time::frameCount();
}

// The frame count is the time rounded up to whole frames, but at least one: 0.001 s is 0.06 of a
// frame and takes 1, while 0.25 s takes 15.
struct Duration {
  double seconds;
  uint64_t frames;  // at 60 frames a second
};

class WaitForSecondsTest : public SequenceTest, public ::testing::WithParamInterface<std::tuple<Duration, int>> {};

TEST_P(WaitForSecondsTest, ResumesAtTheFirstFrameThatTimeIsReached) {
  const Duration duration = std::get<0>(GetParam());
  const int startFrame = std::get<1>(GetParam());
  // Stops one frame short, so that the hook below finds its start frame in the next one. For start
  // frame 1 this steps 0 frames.
  harness.Step(startFrame - 1);
  // Zero stands for "not resumed yet". It can't be mistaken for a result, because the start frames
  // in the table begin at 1.
  uint64_t resumedAt = 0;
  SequenceHandle timed;
  // The wait begins in the Input phase, before sequences are resumed in that frame. A zero wait
  // still has to skip to the next frame; 0.1 s started in frame 4 ends in frame 4 + 6 = 10.
  const FrameHook start = harness.Engine().AddFrameHook(FramePhase::Input, [&] {
    if (harness.Engine().FrameCount() == static_cast<uint64_t>(startFrame))
      timed = host->StartSequence(Timed(&resumedAt, duration.seconds));
  });
  harness.RunUntil([&] { return resumedAt != 0; }, duration.seconds + 1);
  EXPECT_EQ(resumedAt, startFrame + duration.frames);
}

INSTANTIATE_TEST_SUITE_P(Table, WaitForSecondsTest,
                         ::testing::Combine(::testing::Values(Duration{0, 1}, Duration{0.001, 1}, Duration{1.0 / 60, 1},
                                                              Duration{0.1, 6}, Duration{0.25, 15}, Duration{0.5, 30},
                                                              Duration{1, 60}, Duration{2.5, 150}),
                                            ::testing::Values(1, 4, 8, 37)),
                         [](const auto& paramInfo) {
                           // Milliseconds are cut to a whole number, so 1.0 / 60 becomes
                           // "16msFromFrame4". Durations added to the table must still differ
                           // after the cut, as test names have to be unique.
                           const Duration& d = std::get<0>(paramInfo.param);
                           return std::to_string(static_cast<int>(d.seconds * 1000)) + "msFromFrame" +
                                  std::to_string(std::get<1>(paramInfo.param));
                         });

Sequence AtEndOfFrame(Journal* j) {
  co_await WaitForEndOfFrame{};
  Note(j, "end of frame");
}

TEST(SequenceEngineTest, EndOfFrameWaitsCountTheirOwnEnginesFrames) {
  // The temporary is destroyed at the end of this statement, so its engine is gone before the next
  // harness is built.
  headless::Harness{}.Step(10);  // an earlier run in the same process
  Journal journal;
  headless::Harness harness;
  auto* host = Object::Create("Host")->AddComponent<Host>();
  const SequenceHandle atEnd = host->StartSequence(AtEndOfFrame(&journal));
  harness.Step(1);
  EXPECT_THAT(journal, ElementsAre("end of frame@1"));
}

Sequence Inner(Journal* j) {
  Guard guard{j, "inner"};
  Note(j, "inner 1");
  co_await WaitForFrame{};
  Note(j, "inner 2");
}

Sequence Middle(Journal* j) {
  Note(j, "middle 1");
  co_await Inner(j);
  Note(j, "middle 2");
  co_await WaitForFrame{};
  Note(j, "middle 3");
}

Sequence Outer(Journal* j) {
  Guard guard{j, "outer"};
  Note(j, "outer 1");
  co_await Middle(j);
  Note(j, "outer 2");
  co_await WaitForFrame{};
  Note(j, "outer 3");
  Sequence finished = NoWait(j);
  co_await finished;  // already done: goes straight on
  Note(j, "outer 4");
  co_await WaitForFrame{};
  Note(j, "outer 5");
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItToItsEnd) {
  // All three levels run their first step inside this call, at frame 0. When Inner ends in frame
  // 1, Middle carries on in that same frame ("middle 2@1"), and likewise Outer after Middle in
  // frame 2. Returning from a nested sequence costs no extra frame.
  const SequenceHandle outer = host->StartSequence(Outer(&journal));
  harness.Step(5);
  EXPECT_THAT(Take(journal), ElementsAre("outer 1@0", "middle 1@0", "inner 1@0", "inner 2@1", "inner guard",
                                         "middle 2@1", "middle 3@2", "outer 2@2", "outer 3@3", "instant@3",
                                         "instant guard", "outer 4@3", "outer 5@4", "outer guard"));
  EXPECT_EQ(harness.Engine().Sequences().Running(), 0u);
}

// Never ends by itself, so "ticking guard" in a journal proves that something outside destroyed
// it.
Sequence Ticking(Journal* j) {
  Guard guard{j, "ticking"};
  for (;;) {
    Note(j, "tick");
    co_await WaitForFrame{};
  }
}

Sequence TickingNested(Journal* j) {
  Guard guard{j, "outer"};
  co_await Ticking(j);
}

// One way to end a sequence. The action runs in frame 3, and the expected lines are those of the
// plain sequence; the test adds the outer guard for the nested one. The last field asks for the
// objects to be switched on again afterwards.
struct KillCase {
  const char* name;
  std::function<void(Host* host, Object* parent, SequenceHandle& sequence)> kill;
  // The journal of the frame it happens in.
  std::vector<std::string> frame;
  bool reactivate;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then print the row's name instead of raw bytes.
void PrintTo(const KillCase& row, std::ostream* out) { *out << row.name; }

class SequenceKillTest : public SequenceTest, public ::testing::WithParamInterface<std::tuple<KillCase, bool>> {};

TEST_P(SequenceKillTest, OwnerGoingAwayDestroysTheSequenceForGood) {
  const KillCase& row = std::get<0>(GetParam());
  const bool nested = std::get<1>(GetParam());
  SequenceHandle ticking = host->StartSequence(nested ? TickingNested(&journal) : Ticking(&journal));
  harness.Step(2);
  EXPECT_THAT(Take(journal), ElementsAre("tick@0", "tick@1", "tick@2"));

  // A Ref tests false once its target is destroyed, while the plain pointers host and parent would
  // dangle after the destroying rows.
  Ref<Host> hostRef = host;
  Ref<Object> parentRef = parent;
  const FrameHook kill = harness.Engine().AddFrameHook(FramePhase::Input, [&] {
    // The hook stays registered for the later steps, so without this check it would act again on
    // objects that may be gone.
    if (harness.Engine().FrameCount() != 3) return;
    journal.push_back("kill");
    row.kill(host, parent, ticking);
  });
  const FrameHook renderMarks = testsupport::MarkRender(harness.Engine(), journal);
  harness.Step(1);
  std::vector<std::string> expected = row.frame;
  // The inner coroutine is destroyed before the one awaiting it, so "outer guard" belongs right
  // behind "ticking guard". Each row has to contain that line, because the search result is
  // advanced without a check.
  if (nested) expected.insert(std::find(expected.begin(), expected.end(), "ticking guard") + 1, "outer guard");
  EXPECT_EQ(Take(journal), expected);

  // Being active again must not revive the sequence: the next three frames may show nothing but
  // "render".
  if (row.reactivate && parentRef) {
    parentRef->SetActive(true);
    if (hostRef) hostRef->Owner()->SetActive(true);
  }
  harness.Step(3);
  EXPECT_THAT(Take(journal), ElementsAre("render", "render", "render"));
  EXPECT_EQ(harness.Engine().Sequences().Running(), 0u);
}

using Lines = std::vector<std::string>;

// The first four ways take effect at once, in the Input phase, so "tick@3" is missing. The three
// Destroy rows still tick in frame 3 and write the guard only after "render".
INSTANTIATE_TEST_SUITE_P(
    Ways, SequenceKillTest,
    ::testing::Combine(
        ::testing::Values(
            KillCase{"DeactivateOwner", [](Host* h, Object*, SequenceHandle&) { h->Owner()->SetActive(false); },
                     Lines{"kill", "ticking guard", "render"}, true},
            KillCase{"DeactivateParent", [](Host*, Object* p, SequenceHandle&) { p->SetActive(false); },
                     Lines{"kill", "ticking guard", "render"}, true},
            KillCase{"StopSequence", [](Host*, Object*, SequenceHandle& s) { s.Stop(); },
                     Lines{"kill", "ticking guard", "render"}, false},
            KillCase{"StopAllSequences", [](Host* h, Object*, SequenceHandle&) { h->StopAllSequences(); },
                     Lines{"kill", "ticking guard", "render"}, false},
            // Destruction happens at the frame's end; the frame itself still runs.
            KillCase{"DestroyOwner", [](Host* h, Object*, SequenceHandle&) { Object::Destroy(h->Owner()); },
                     Lines{"kill", "tick@3", "render", "ticking guard"}, false},
            KillCase{"DestroyParent", [](Host*, Object* p, SequenceHandle&) { Object::Destroy(p); },
                     Lines{"kill", "tick@3", "render", "ticking guard"}, false},
            KillCase{"DestroyBehaviour", [](Host* h, Object*, SequenceHandle&) { Object::Destroy(h); },
                     Lines{"kill", "tick@3", "render", "ticking guard"}, false}),
        ::testing::Bool()),
    [](const auto& paramInfo) {
      return std::string(std::get<0>(paramInfo.param).name) + (std::get<1>(paramInfo.param) ? "Nested" : "");
    });

Sequence SwitchesItselfOff(Journal* j, Ref<Object> self, bool atOnce) {
  Guard guard{j, "switch"};
  if (!atOnce) co_await WaitForFrame{};
  Note(j, "before");
  // The coroutine is running at this point, so it can't be destroyed yet. It goes on to its next
  // co_await, which is why "after" is still noted.
  self->SetActive(false);
  Note(j, "after");
  co_await WaitForFrame{};
  Note(j, "never");
}

class DeactivatesItselfTest : public SequenceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeactivatesItselfTest, FinishesTheStepThenEnds) {
  const bool firstStep = GetParam();
  const SequenceHandle switching = host->StartSequence(SwitchesItselfOff(&journal, host->Owner(), firstStep));
  // Switched back on at once: still never resumed.
  host->Owner()->SetActive(true);
  harness.Step(2);
  // This is the switch back on that matters for ResumedStep, which turns itself off in frame 1.
  // FirstStep had already done so inside StartSequence.
  host->Owner()->SetActive(true);
  harness.Step(2);
  EXPECT_THAT(Take(journal),
              ElementsAre(firstStep ? "before@0" : "before@1", firstStep ? "after@0" : "after@1", "switch guard"));
  EXPECT_EQ(harness.Engine().Sequences().Running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, DeactivatesItselfTest, ::testing::Bool(),
                         [](const auto& paramInfo) { return paramInfo.param ? "FirstStep" : "ResumedStep"; });

Sequence Fails(Journal* j, bool atOnce, bool standard) {
  Guard guard{j, "failing"};
  if (!atOnce) co_await WaitForFrame{};
  if (standard) throw std::runtime_error("boom");
  // An int carries no message, so the log line for this case ends without ": boom".
  throw 42;
}

Sequence AwaitsAFailure(Journal* j, bool atOnce) {
  Guard guard{j, "awaiting"};
  // Nothing after this line runs when the inner sequence fails. Its guard is written first, then
  // "awaiting guard".
  co_await Fails(j, atOnce, true);
  Note(j, "after the failure");
  co_await WaitForFrame{};
  Note(j, "later");
}

struct FailCase {
  const char* name;
  std::function<Sequence(Journal*)> make;
  std::string error;
  std::vector<std::string> lines;  // beside a ticking sequence started just before
};

void PrintTo(const FailCase& row, std::ostream* out) { *out << row.name; }

class SequenceFailTest : public SequenceTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(SequenceFailTest, AnErrorLogsOneLineAndEndsTheSequence) {
  const FailCase& row = GetParam();
  const SequenceHandle ticking = host->StartSequence(Ticking(&journal));
  // Started after the ticking sequence and resumed after it too, which is why "tick@1" stands
  // before "failing guard" in the rows that fail in frame 1.
  const SequenceHandle failing = host->StartSequence(row.make(&journal), std::string());  // unnamed
  harness.Step(3);
  EXPECT_EQ(Take(journal), row.lines);
  // An ASSERT, because the next lines index the first entry. A nested failure must also give one
  // line, not one per level.
  ASSERT_EQ(harness.Log().Lines().size(), 1u);
  EXPECT_EQ(harness.Log().Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(harness.Log().Lines()[0].text, row.error);
  // The ticking sequence is the one left: an error ends its own sequence and leaves the neighbour
  // running.
  EXPECT_EQ(harness.Engine().Sequences().Running(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Where, SequenceFailTest,
    ::testing::Values(
        FailCase{"FirstStep", [](Journal* j) { return Fails(j, true, true); }, "Sequence stopped by an error: boom",
                 Lines{"tick@0", "failing guard", "tick@1", "tick@2", "tick@3"}},
        FailCase{"ResumedStep", [](Journal* j) { return Fails(j, false, true); }, "Sequence stopped by an error: boom",
                 Lines{"tick@0", "tick@1", "failing guard", "tick@2", "tick@3"}},
        FailCase{"NotAStandardException", [](Journal* j) { return Fails(j, false, false); },
                 "Sequence stopped by an error", Lines{"tick@0", "tick@1", "failing guard", "tick@2", "tick@3"}},
        FailCase{"NestedFirstStep", [](Journal* j) { return AwaitsAFailure(j, true); },
                 "Sequence stopped by an error: boom",
                 Lines{"tick@0", "failing guard", "awaiting guard", "tick@1", "tick@2", "tick@3"}},
        FailCase{"NestedResumedStep", [](Journal* j) { return AwaitsAFailure(j, false); },
                 "Sequence stopped by an error: boom",
                 Lines{"tick@0", "tick@1", "failing guard", "awaiting guard", "tick@2", "tick@3"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(SequenceTest, ANamedSequenceIsNamedInTheLogAndItsOwnerStopsIt) {
  // The exception comes from the nested Fails in frame 1, yet the log must show the name given
  // here to the outer sequence.
  const SequenceHandle failing = host->StartSequence(AwaitsAFailure(&journal, false), "Reveal");
  ASSERT_NE(failing, 0u);
  SequenceHandle ticking = host->StartSequence(Ticking(&journal), "Ticker");
  harness.Step(2);
  ASSERT_EQ(harness.Log().Lines().size(), 1u);
  EXPECT_EQ(harness.Log().Lines()[0].text, "Sequence 'Reveal' stopped by an error: boom");
  EXPECT_EQ(harness.Engine().Sequences().Running(), 1u);
  // Takes effect without another frame, as the count drops to 0 right away. The two frames below
  // then add no tick.
  ticking.Stop();
  EXPECT_EQ(harness.Engine().Sequences().Running(), 0u);
  Take(journal);
  harness.Step(2);
  EXPECT_EQ(Take(journal), Lines{});
}

}  // namespace
}  // namespace engine
