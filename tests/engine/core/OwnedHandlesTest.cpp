// The handles that tie a frame hook, a sequence or a scene thing's life to
// whoever holds them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Has no hooks of its own; the tests need a behaviour to start sequences on.
class Host : public Behaviour {};

TEST(FrameHookTest, AHookRunsExactlyAsLongAsItsHandle) {
  headless::Harness harness;
  Engine& engine = harness.Engine();
  // Counts are compared with this starting value, so hooks that are there from the beginning do
  // not matter.
  const size_t before = engine.FrameHookCount();
  std::vector<std::string> calls;
  FrameHook kept = engine.AddFrameHook(FramePhase::Input, [&] { calls.push_back("kept"); });
  std::optional<FrameHook> scoped = engine.AddFrameHook(FramePhase::Render, [&] { calls.push_back("scoped"); });
  EXPECT_TRUE(kept.Active());
  EXPECT_EQ(engine.FrameHookCount(), before + 2);
  harness.Step(1);
  scoped.reset();
  harness.Step(1);
  // Moved, the hook goes with the handle; assigned over, the old one goes.
  FrameHook moved = std::move(kept);
  EXPECT_FALSE(kept.Active());  // NOLINT(bugprone-use-after-move)
  harness.Step(1);
  moved = engine.AddFrameHook(FramePhase::Input, [&] { calls.push_back("new"); });
  harness.Step(1);
  moved.Remove();
  moved.Remove();  // twice is harmless
  harness.Step(1);
  // By frame: "kept" and "scoped" in the first, "kept" in the second, "kept" again through the
  // moved handle in the third, "new" in the fourth, nothing in the fifth.
  EXPECT_THAT(calls, ElementsAre("kept", "scoped", "kept", "kept", "new"));
  EXPECT_EQ(engine.FrameHookCount(), before);
}

TEST(FrameHookTest, AHookMayRemoveItselfOrAnotherWhileTheyRun) {
  headless::Harness harness;
  std::vector<std::string> calls;
  FrameHook first, second, third;
  // The first hook drops its own handle while its function is running, and also that of a hook
  // whose turn is still to come. The second must still get its turn in this frame and in the next.
  first = harness.Engine().AddFrameHook(FramePhase::Input, [&] {
    calls.push_back("first");
    first.Remove();
    third.Remove();
  });
  second = harness.Engine().AddFrameHook(FramePhase::Input, [&] { calls.push_back("second"); });
  third = harness.Engine().AddFrameHook(FramePhase::Input, [&] { calls.push_back("third"); });
  harness.Step(2);
  EXPECT_THAT(calls, ElementsAre("first", "second", "second"));
}

TEST(FrameHookTest, AHandleThatOutlivesItsEngineIsHarmless) {
  // Declared outside the block, so the engine is gone before the handle is.
  FrameHook outliving;
  {
    headless::Harness harness;
    outliving = harness.Engine().AddFrameHook(FramePhase::Input, [] {});
    EXPECT_TRUE(outliving.Active());
  }
  EXPECT_FALSE(outliving.Active());
  outliving.Remove();
}

Sequence Ticking(std::vector<std::string>* calls, const char* name) {
  // Runs up to the first co_await as soon as it is started, so each name is noted once before any
  // frame.
  for (;;) {
    calls->push_back(name);
    co_await WaitForFrame{};
  }
}

Sequence Fails() {
  // Puts the throw into the next frame, so the error comes up while the engine steps and not in
  // StartSequence.
  co_await WaitForFrame{};
  throw std::runtime_error("boom");
}

TEST(SequenceHandleTest, ASequenceRunsUntilItsHandleGoesOrItsOwnerStopsIt) {
  headless::Harness harness;
  auto* host = Object::Create("Host")->AddComponent<Host>();
  std::vector<std::string> calls;
  std::optional<SequenceHandle> held = host->StartSequence(Ticking(&calls, "held"));
  // Hands the handle to the behaviour, which ends the sequence when it is destroyed itself.
  host->Keep(host->StartSequence(Ticking(&calls, "kept")));
  EXPECT_TRUE(held->Running());
  harness.Step(1);
  held.reset();  // stops it, before its next step
  harness.Step(1);
  // The first pair comes from the two starts, the second from frame 1. In frame 2 only "kept" is
  // left.
  EXPECT_THAT(calls, ElementsAre("held", "kept", "held", "kept", "kept"));
  EXPECT_EQ(harness.Engine().Sequences().Running(), 1u);
  // What a behaviour keeps ends with it.
  Object::Destroy(host->Owner());
  // Destroy takes effect at the end of a frame, so one has to run before the sequence is gone.
  harness.Step(1);
  EXPECT_EQ(harness.Engine().Sequences().Running(), 0u);
}

TEST(SequenceHandleTest, ReassigningStopsTheOldOneAndAHandleOutlivingItsEngineIsHarmless) {
  std::vector<std::string> calls;
  SequenceHandle outliving;
  {
    headless::Harness harness;
    auto* host = Object::Create("Host")->AddComponent<Host>();
    outliving = host->StartSequence(Ticking(&calls, "old"));
    // The old sequence has made its first entry by now. The assignment stops it, so frame 1 adds
    // only a second "new".
    outliving = host->StartSequence(Ticking(&calls, "new"));
    harness.Step(1);
    EXPECT_EQ(harness.Engine().Sequences().Running(), 1u);
  }
  EXPECT_THAT(calls, ElementsAre("old", "new", "new"));
  EXPECT_FALSE(outliving.Running());
  outliving.Stop();
}

TEST(SequenceHandleTest, TheLogsNameASequenceByTheFunctionThatStartedIt) {
  headless::Harness harness;
  auto* host = Object::Create("Host")->AddComponent<Host>();
  const SequenceHandle failing = host->StartSequence(Fails());
  harness.Step(1);
  ASSERT_EQ(harness.Log().Lines().size(), 1u);
  // The error ends up in the log and does not leave Step(). The name is that of the starting
  // function, here the test's body, and not that of Fails.
  EXPECT_EQ(harness.Log().Lines()[0].text, "Sequence 'OwnedHandlesTest.TestBody' stopped by an error: boom");
}

TEST(LifetimeTest, ABoundCallRunsOnlyWhileItsOwnerLives) {
  int calls = 0;
  std::function<void(int)> bound;
  {
    Lifetime life;
    bound = life.Bind([&](int n) { calls += n; });
    bound(1);
  }
  // The owner is gone, so this call must do nothing; if it ran, the sum would be 11.
  bound(10);
  EXPECT_EQ(calls, 1);
}

TEST(LeakReportDeathTest, AnEngineThatEndsWithAThingOfItsRunAliveStopsNamingIt) {
  // Locals are destroyed in reverse order, so the harness goes first while the Host is still
  // alive. That Host was made without an object, hence "detached" in the message.
  EXPECT_DEATH_IF_SUPPORTED(
      {
        std::unique_ptr<Host> kept;
        headless::Harness harness;
        kept = std::make_unique<Host>();
      },
      "1 scene things outlived their engine: a detached engine::.*Host");
}

}  // namespace
}  // namespace engine
