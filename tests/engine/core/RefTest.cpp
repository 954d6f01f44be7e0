/*
 * Checks that a Ref reads as absent once the thing it points to is gone, and what happens when
 * such a Ref is used anyway. The destroy tests hold Refs to a parent, a child, its transform and
 * its behaviour, destroy one target in the middle of a frame, and read the Refs at render and
 * after the frame. Others cover reused slots, conversion to base types, and assertions that are
 * fatal or only logged. Raw pointers kept beside the Refs may be used only while their object is
 * known to be alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "support/HookRecorder.h"

namespace engine {
namespace {

using testsupport::HookRecorder;
using testsupport::Journal;

// Parent/Child, the child carrying a recorder.
struct Parts {
  Object* parent;
  Object* child;
  HookRecorder* behaviour;
};

// One target to destroy and what must be left afterwards. Destroying the child, for example,
// leaves only the parent: true, false, false, false.
struct DestroyCase {
  const char* name;
  std::function<void(const Parts&)> destroy;
  // Alive after the frame: parent, child, child's transform, behaviour.
  bool parent, child, transform, behaviour;
};

// Lets GoogleTest show the case by its name in messages.
void PrintTo(const DestroyCase& row, std::ostream* out) { *out << row.name; }

class RefDestroyTest : public ::testing::TestWithParam<DestroyCase> {
 protected:
  // Declared before the harness so that it is still there for entries written on teardown.
  Journal journal;
  headless::Harness harness;
};

TEST_P(RefDestroyTest, ReadsAbsentOnceTheFrameEnds) {
  const DestroyCase& row = GetParam();
  Object* parent = Object::Create("Parent");
  Object* child = Object::Create("Child", parent);
  Parts parts{parent, child, child->AddComponent<HookRecorder>(&journal, "Child")};
  Ref<Object> parentRef = parent;
  Ref<Object> childRef = child;
  Ref<Transform> transformRef = child->GetTransform();
  Ref<HookRecorder> behaviourRef = parts.behaviour;
  auto allAlive = [&] { return parentRef && childRef && transformRef && behaviourRef; };
  harness.Step(1);

  // Set only after the first step, so the destroy falls into the second frame. It runs inside the
  // Update of the child's own behaviour, which may itself be the target.
  parts.behaviour->on["Update"] = [&](HookRecorder&) { row.destroy(parts); };
  bool aliveAtRender = false;
  // Render comes after the updates, so this shows that all four stay alive for the rest of the
  // frame in which Destroy was called.
  const FrameHook look = harness.Engine().AddFrameHook(FramePhase::Render, [&] { aliveAtRender = allAlive(); });
  harness.Step(1);
  EXPECT_TRUE(aliveAtRender);
  EXPECT_EQ(static_cast<bool>(parentRef), row.parent);
  EXPECT_EQ(static_cast<bool>(childRef), row.child);
  EXPECT_EQ(static_cast<bool>(transformRef), row.transform);
  EXPECT_EQ(static_cast<bool>(behaviourRef), row.behaviour);
  // Only a surviving parent may be read through the raw pointer. The child must also have left its
  // list, not just read as absent.
  if (row.parent) {
    EXPECT_EQ(parent->ChildCount(), row.child ? 1u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefDestroyTest,
    ::testing::Values(
        DestroyCase{"Parent", [](const Parts& p) { Object::Destroy(p.parent); }, false, false, false, false},
        DestroyCase{"Child", [](const Parts& p) { Object::Destroy(p.child); }, true, false, false, false},
        DestroyCase{"Behaviour", [](const Parts& p) { Object::Destroy(p.behaviour); }, true, true, true, false},
        // An object keeps its transform.
        DestroyCase{"Transform", [](const Parts& p) { Object::Destroy(p.child->GetTransform()); }, true, true, true,
                    true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(RefTest, ReusedSlotNeverRevivesAnOldRef) {
  headless::Harness harness;
  std::vector<Ref<Object>> gone;
  std::vector<TrackedId> goneIds;
  // Each round ends with a frame, so the object is really gone and its slot is free before the
  // next one is made.
  for (int round = 0; round < 5; ++round) {
    Object* doomed = Object::Create("Doomed");
    gone.push_back(doomed);
    goneIds.push_back(doomed->Id());
    Object::Destroy(doomed);
    harness.Step(1);
  }
  bool reused = false;
  std::vector<Object*> fresh;
  // Twenty new objects against at most five freed slots, so that at least one slot is likely to
  // come round again.
  for (int i = 0; i < 20; ++i) {
    fresh.push_back(Object::Create("Fresh"));
    for (const TrackedId& id : goneIds) {
      if (id.index != fresh.back()->Id().index) continue;
      reused = true;
      // The index alone is the same for the old and the new object; the generation tells them
      // apart.
      EXPECT_NE(id.generation, fresh.back()->Id().generation);
    }
  }
  EXPECT_TRUE(reused) << "no slot was reused: the test proves nothing";
  for (const Ref<Object>& ref : gone) {
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    // An old Ref must not equal one to a new object, even when both have the same index.
    for (Object* object : fresh) EXPECT_FALSE(ref == Ref<Object>(object));
  }
}

TEST(RefTest, ConvertsToBasesAndComparesByIdentity) {
  Journal journal;
  headless::Harness harness;
  auto* recorder = Object::Create("A")->AddComponent<HookRecorder>(&journal, "A");
  Ref<HookRecorder> ref = recorder;
  // Both copies refer to the same behaviour through a base type and do not depend on the Ref they
  // were made from, as the Reset below shows.
  Ref<Behaviour> asBehaviour = ref;
  Ref<Component> asComponent = ref;
  EXPECT_EQ(asBehaviour.Get(), recorder);
  EXPECT_EQ(asComponent.Get(), recorder);
  EXPECT_TRUE(ref == recorder);
  EXPECT_TRUE(ref == Ref<HookRecorder>(recorder));
  EXPECT_EQ(ref->label, "A");

  EXPECT_FALSE(Ref<Object>());
  EXPECT_FALSE(Ref<Object>(nullptr));
  EXPECT_FALSE(Ref<Object>(static_cast<Object*>(nullptr)));
  ref.Reset();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(asBehaviour);
}

// A broken invariant stops a test or sanitizer build with its message and
// is one logged error in a player's build; a stale handle names its object.
class BrokenInvariantTest : public ::testing::Test {
 protected:
  // The switch outlasts a single test, so it is set back here; otherwise a test that turned it off
  // would change those after it.
  ~BrokenInvariantTest() override { SetAssertionsFatal(true); }
  headless::Harness harness;
};

TEST_F(BrokenInvariantTest, AStaleHandleUsedNamesTheObjectAndStopsTheTests) {
  Object* popup = Object::Create("HintPopup");
  Ref<Object> ref(popup);
  Object::Destroy(popup);
  harness.Step();
  // The name can still be looked up by the id after the object is gone, which is what lets the
  // message say which object was meant.
  EXPECT_EQ(Trackable::NameOfGone(ref.Id()), "object 'HintPopup'");
  EXPECT_DEATH_IF_SUPPORTED(static_cast<void>(ref->Name()),
                            "used object 'HintPopup' through a handle after it was destroyed");
}

TEST_F(BrokenInvariantTest, APlayersBuildLogsOneLineAndCarriesOn) {
  SetAssertionsFatal(false);
  harness.Log().Clear();
  // With fatal assertions off, a false condition is logged and the next line runs. The entry must
  // hold both the condition's text and the message.
  ENGINE_ASSERT(1 + 1 == 3, "arithmetic");
  ASSERT_EQ(harness.Log().Lines().size(), 1u);
  EXPECT_EQ(harness.Log().Lines()[0].level, LogLevel::Error);
  EXPECT_NE(harness.Log().Lines()[0].text.find("1 + 1 == 3"), std::string::npos);
  EXPECT_NE(harness.Log().Lines()[0].text.find("arithmetic"), std::string::npos);
}

}  // namespace
}  // namespace engine
