/*
 * Pins down the order in which the engine calls a behaviour's hooks, from Awake to OnDestroy. The
 * tests build scenes of recorders that write their hook calls to one journal, step the headless
 * engine, and compare the journal with an exact list. Take() hands over the entries so far and
 * leaves the journal empty, so a comparison covers only what happened since the last one. Frame
 * and render marks in the same journal show in which part of a frame a call fell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "backend/headless/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "support/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::AddRecorder;
using testsupport::HookRecorder;
using testsupport::Journal;
using testsupport::Take;

class LifecycleTest : public ::testing::Test {
 protected:
  // A frame hook lives only as long as its handle, so the handles are kept for the whole test.
  LifecycleTest() {
    marks.push_back(testsupport::MarkFrames(harness.Engine(), journal));
    marks.push_back(testsupport::MarkRender(harness.Engine(), journal));
  }

  // Builds `build` as the scene "Main", between frames.
  void Load(std::function<void()> build) {
    harness.Engine().RegisterScene("Main", std::move(build));
    // Between frames a scene loads at once: its Awake and OnEnable calls are in the journal when
    // this returns.
    ASSERT_TRUE(harness.LoadScene("Main"));
  }

  HookRecorder* Add(const std::string& name, Object* parent = nullptr) { return AddRecorder(journal, name, parent); }

  Journal journal;  // outlives the harness, which still writes to it on teardown
  headless::Harness harness;
  // Declared last and so destroyed first: the hooks go while the engine and the journal are still
  // there.
  std::vector<FrameHook> marks;
};

TEST_F(LifecycleTest, SceneBuildWakesEveryObjectBeforeAnyStart) {
  Load([&] {
    HookRecorder* a = Add("A");
    // Set after AddComponent, as a builder does: Awake must see both.
    a->value = 7;
    a->on["Awake"] = [&](HookRecorder& self) { journal.push_back("A saw " + std::to_string(self.value)); };
    Add("B", a->Owner());
    Add("C");
  });
  EXPECT_THAT(Take(journal),
              ElementsAre("A.Awake", "A saw 7", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"));
  harness.Step(2);
  // Start waits for the first frame, where all three Starts come before the first Update; frame 2
  // has none.
  EXPECT_THAT(Take(journal), ElementsAre("frame 1", "A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update",
                                         "render", "frame 2", "A.Update", "B.Update", "C.Update", "render"));
}

TEST_F(LifecycleTest, TemplateInstantiatedInAwakeIsAwakeBeforeItsCreatorIsEnabled) {
  Load([&] {
    Add("A")->on["Awake"] = [&](HookRecorder&) {
      // Even inside a running Awake, Instantiate wakes the finished template before it returns,
      // which is why T's lines come before "A instantiated".
      Object::Instantiate([&](Object* parent) {
        HookRecorder* t = Add("T", parent);
        t->value = 3;  // a template's field, set before its Awake
        t->on["Awake"] = [&](HookRecorder& self) { journal.push_back("T saw " + std::to_string(self.value)); };
        return t->Owner();
      });
      journal.push_back("A instantiated");
    };
    Add("B");
  });
  EXPECT_THAT(Take(journal), ElementsAre("A.Awake", "T.Awake", "T saw 3", "T.OnEnable", "A instantiated", "A.OnEnable",
                                         "B.Awake", "B.OnEnable"));
}

TEST_F(LifecycleTest, BuilderTogglingEnabledDoesNotWakeEarly) {
  Load([&] {
    HookRecorder* a = Add("A");
    // Hooks are held back while the scene is being built, so the two switches leave no trace and a
    // single OnEnable follows "built".
    a->SetEnabled(false);
    a->SetEnabled(true);
    journal.push_back("built");
  });
  EXPECT_THAT(Take(journal), ElementsAre("built", "A.Awake", "A.OnEnable"));
}

// Parameters: inactive through its parent (else itself); activated inside a template build (else directly).
class InactiveObjectTest : public LifecycleTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(InactiveObjectTest, WakesAndStartsWhenFirstActivated) {
  // Named copies: lambdas below capture them (clang 14 cannot capture structured bindings).
  const bool throughParent = std::get<0>(GetParam());
  const bool insideBuild = std::get<1>(GetParam());
  Object* switched = nullptr;
  Load([&] {
    Object* holder = Object::Create("Holder");
    Object* target = throughParent ? Object::Create("X", holder) : holder;
    // The holder is what gets switched in both cases; only the recorder's place, on it or on its
    // child, differs.
    switched = holder;
    holder->SetActive(false);
    target->AddComponent<HookRecorder>(&journal, "X");
  });
  harness.Step(2);
  EXPECT_THAT(Take(journal), ElementsAre("frame 1", "render", "frame 2", "render"));

  if (insideBuild)
    Object::Instantiate([&](Object*) {
      // The switched object is not part of the template being built, yet it must be awake and
      // enabled by the time Instantiate returns.
      switched->SetActive(true);
      return Object::Create("Template");
    });
  else
    switched->SetActive(true);
  EXPECT_THAT(Take(journal), ElementsAre("X.Awake", "X.OnEnable"));
  harness.Step(1);
  EXPECT_THAT(Take(journal), ElementsAre("frame 3", "X.Start", "X.Update", "render"));

  // Switching off and on again brings OnDisable and OnEnable but no second Awake or Start, and
  // frame 4 passes X by.
  switched->SetActive(false);
  harness.Step(1);
  switched->SetActive(true);
  harness.Step(1);
  EXPECT_THAT(Take(journal),
              ElementsAre("X.OnDisable", "frame 4", "render", "X.OnEnable", "frame 5", "X.Update", "render"));
}

INSTANTIATE_TEST_SUITE_P(Ways, InactiveObjectTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& paramInfo) {
                           // Gives names such as ThroughParentInsideBuild and ItselfDirectly, one
                           // for each of the four combinations.
                           return std::string(std::get<0>(paramInfo.param) ? "ThroughParent" : "Itself") +
                                  (std::get<1>(paramInfo.param) ? "InsideBuild" : "Directly");
                         });

TEST_F(LifecycleTest, DisabledBehaviourAwakesButWaitsForEnable) {
  HookRecorder* d = nullptr;
  Load([&] {
    d = Add("D");
    d->SetEnabled(false);
  });
  harness.Step(2);
  // A disabled behaviour on an active object still gets Awake; OnEnable comes with the switch, and
  // Start with the first frame after it.
  EXPECT_THAT(Take(journal), ElementsAre("D.Awake", "frame 1", "render", "frame 2", "render"));

  d->SetEnabled(true);
  harness.Step(2);
  d->SetEnabled(false);
  harness.Step(1);
  EXPECT_THAT(Take(journal), ElementsAre("D.OnEnable", "frame 3", "D.Start", "D.Update", "render", "frame 4",
                                         "D.Update", "render", "D.OnDisable", "frame 5", "render"));
}

TEST_F(LifecycleTest, DestroyRunsOnDisableThenOnDestroyAtFrameEnd) {
  Load([&] {
    HookRecorder* a = Add("A");
    a->on["Update"] = [](HookRecorder& self) {
      // Waits for frame 2 so that all three have started and are running normally when A goes.
      if (Time::frameCount() == 2) Object::Destroy(self.Owner());
    };
    Add("B", a->Owner());
    Add("C");
  });
  harness.Step(1);
  Take(journal);
  harness.Step(2);
  // B is below A: from the Destroy call on it runs nothing but its teardown.
  EXPECT_THAT(Take(journal), ElementsAre("frame 2", "A.Update", "C.Update", "render", "A.OnDisable", "B.OnDisable",
                                         "A.OnDestroy", "B.OnDestroy", "frame 3", "C.Update", "render"));
}

TEST_F(LifecycleTest, DestroyInAwakeMeansNoStartNoUpdateButOnDestroy) {
  Load([&] {
    // It was destroyed before it was enabled, so its teardown has no OnDisable. OnDestroy still
    // waits for the end of frame 1, after the render.
    Add("Duplicate")->on["Awake"] = [](HookRecorder& self) { Object::Destroy(self.Owner()); };
    Add("Other");
  });
  harness.Step(2);
  EXPECT_THAT(Take(journal),
              ElementsAre("Duplicate.Awake", "Other.Awake", "Other.OnEnable", "frame 1", "Other.Start", "Other.Update",
                          "render", "Duplicate.OnDestroy", "frame 2", "Other.Update", "render"));
}

TEST_F(LifecycleTest, TreeChangesWaitUntilTheWalkIsOver) {
  Load([&] {
    Add("A")->on["Update"] = [&](HookRecorder&) {
      // A runs first in the frame. B, destroyed before its turn, gets no Update, while the new N
      // wakes at once but has its Start and first Update in frame 3.
      if (Time::frameCount() != 2) return;
      Object::Destroy(harness.Find("B"));
      Add("N");
    };
    Add("B");
    Add("C");
  });
  // Looks at the tree in the render phase, after the updates: a destroyed object can still be
  // found there and leaves only at the end of the frame.
  const FrameHook look = harness.Engine().AddFrameHook(FramePhase::Render, [&] {
    if (harness.Find("B")) journal.push_back("B still in the tree");
  });
  harness.Step(1);
  Take(journal);
  harness.Step(2);
  EXPECT_THAT(Take(journal), ElementsAre("frame 2", "A.Update", "N.Awake", "N.OnEnable", "C.Update", "render",
                                         "B still in the tree", "B.OnDisable", "B.OnDestroy", "frame 3", "N.Start",
                                         "A.Update", "C.Update", "N.Update", "render"));
  EXPECT_EQ(harness.Find("B"), nullptr);
}

TEST_F(LifecycleTest, PauseReachesEveryAwakeBehaviourAndQuitTearsAllDown) {
  Load([&] {
    HookRecorder* a = Add("A");
    Add("B", a->Owner());
    // Inactive from the start, so it is not awake: neither the pause nor the quit may reach it,
    // and its name must not appear in the journal below.
    Object* asleep = Object::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<HookRecorder>(&journal, "Asleep");
    // P moves out of the loaded scene, which is why its teardown comes after that of A and B.
    Object::DontDestroyOnLoad(Add("P")->Owner());
  });
  harness.Step(1);
  Take(journal);

  harness.Pause(true);
  harness.Pause(false);
  EXPECT_THAT(Take(journal), ElementsAre("A.Pause(true)", "B.Pause(true)", "P.Pause(true)", "A.Pause(false)",
                                         "B.Pause(false)", "P.Pause(false)"));

  // Between frames a quit acts at once, without another step. All three hear OnApplicationQuit
  // before the first one is disabled.
  harness.Quit();
  EXPECT_THAT(Take(journal),
              ElementsAre("A.OnApplicationQuit", "B.OnApplicationQuit", "P.OnApplicationQuit", "A.OnDisable",
                          "B.OnDisable", "A.OnDestroy", "B.OnDestroy", "P.OnDisable", "P.OnDestroy"));
  EXPECT_TRUE(harness.Engine().HasQuit());
  // After the quit, steps run no frame: the journal stays empty and the count stays at 1.
  harness.Step(3);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(harness.Engine().FrameCount(), 1u);
}

TEST_F(LifecycleTest, QuitDuringAFrameLetsTheFrameFinish) {
  Load([&] {
    Add("A")->on["Update"] = [&](HookRecorder& self) {
      if (Time::frameCount() != 2) return;
      // Inside a frame a quit only takes effect at the end, so the rest of A's Update, B's Update
      // and the render still run.
      harness.Quit();
      self.Note("still here");
    };
    Add("B");
  });
  harness.Step(1);
  Take(journal);
  harness.Step(2);
  // Teardown goes root by root. A and B are separate roots here, so A is destroyed before B is
  // disabled; a parent and its child are both disabled first. The second of the two steps runs no
  // frame.
  EXPECT_THAT(Take(journal),
              ElementsAre("frame 2", "A.Update", "A.still here", "B.Update", "render", "A.OnApplicationQuit",
                          "B.OnApplicationQuit", "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"));
  EXPECT_TRUE(harness.Engine().HasQuit());
  EXPECT_EQ(harness.Engine().FrameCount(), 2u);
}

}  // namespace
}  // namespace engine
