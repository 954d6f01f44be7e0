/*
 * Steps a headless engine frame by frame and checks what tweens have done to a transform, their
 * handles and their callbacks. The fixture places an object under a moved and scaled parent, so
 * world and local values differ and a mix-up of the two shows. A typical test starts a tween
 * between frames, steps to just before an expected moment, then one frame further. Durations are
 * therefore read as frame counts at 60 per second, and end values are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Readable failures; internal linkage so other tests may print Vec3 their own way.
[[maybe_unused]] static void PrintTo(const Vec3& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

constexpr int kHalfSecond = 30;  // frames of 1/60 s

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    // The first frame of a run has no elapsed time; start the clock so each
    // further frame is one step.
    harness.Step(1);
    parent = Object::Create("Parent");
    parent->GetTransform()->localPosition = {1, 0, 0};
    parent->GetTransform()->localScale = {2, 2, 1};
    object = Object::Create("Object", parent);
    // World position is parent offset plus scaled local offset: (1 + 2 * 0.5, 0 + 2 * 0.5, 0) =
    // (2, 1, 0).
    object->GetTransform()->localPosition = {0.5f, 0.5f, 0};
  }

  Transform* T() { return object->GetTransform(); }

  headless::Harness harness;
  // Plain pointers that the fixture never deletes. After a test destroys one of these objects and
  // steps a frame, T() must not be used again.
  Object* parent = nullptr;
  Object* object = nullptr;
};

// One animated property: how to start its tween and how to read it back. Both must use the same
// space, so Move is paired with the world position and MoveLocal with the local one.
struct PropertyCase {
  std::string name;
  std::function<TweenHandle(Transform*, Vec3, double)> start;
  std::function<Vec3(const Transform*)> read;
};

void PrintTo(const PropertyCase& row, std::ostream* out) { *out << row.name; }

class TweenPropertyTest : public TweenTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(TweenPropertyTest, LandsExactlyOnTargetOnTheThirtiethFrame) {
  // Binary fractions, as is the local equivalent of the world position, (-2.25, 0.875, 0.25), so
  // rounding does not spoil the exact comparison below.
  const Vec3 target{-3.5f, 1.75f, 0.25f};
  const Vec3 start = GetParam().read(T());
  int completions = 0;
  uint64_t completedOn = 0;
  TweenHandle tween = GetParam().start(T(), target, 0.5).OnComplete([&] {
    ++completions;
    completedOn = Time::frameCount();
  });
  // The tween was started between frames, so the next frame is its first step and the thirtieth
  // after this count is its last.
  const uint64_t first = Time::frameCount();

  harness.Step(kHalfSecond - 1);
  EXPECT_TRUE(tween.IsActive());
  // One frame early the value must have left the start but not yet reached the target.
  const Vec3 late = GetParam().read(T());
  EXPECT_NE(late, target);
  EXPECT_NE(late, start);

  harness.Step(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(GetParam().read(T()), target);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedOn, first + kHalfSecond);

  // Further frames must neither move the value nor repeat the callback.
  harness.Step(10);
  EXPECT_EQ(GetParam().read(T()), target);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, TweenPropertyTest,
    ::testing::Values(
        PropertyCase{"Move", Tween::Move, [](const Transform* transform) { return transform->Position(); }},
        PropertyCase{"MoveLocal", Tween::MoveLocal,
                     [](const Transform* transform) { return transform->localPosition; }},
        PropertyCase{"Scale", Tween::Scale, [](const Transform* transform) { return transform->localScale; }}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

// Starts a tween from its Update on one frame.
class Starter : public Behaviour {
 public:
  uint64_t onFrame = 0;
  uint64_t completedOn = 0;

 protected:
  void Update() override {
    // An exact match keeps the tween from being started again on later frames.
    if (Time::frameCount() != onFrame) return;
    Tween::Move(GetTransform(), {2, 2, 0}, 0.5).OnComplete([this] { completedOn = Time::frameCount(); });
  }
};

TEST_F(TweenTest, TweenStartedInsideAFrameCountsThatFrameAsItsStart) {
  auto* starter = object->AddComponent<Starter>();
  // The second stepped frame starts the tween. That frame's own elapsed time does not count
  // towards it, so completion takes 30 more frames, 32 in all.
  starter->onFrame = Time::frameCount() + 2;
  harness.Step(2 + kHalfSecond);
  EXPECT_EQ(starter->completedOn, starter->onFrame + kHalfSecond);
  EXPECT_EQ(T()->Position(), (Vec3{2, 2, 0}));
}

class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(TweenEaseTest, EveryEaseStartsAndEndsOnItsValues) {
  float value = -1;
  // 0.3 s is 18 frames, stepped below as 1 + 16 + 1.
  TweenHandle tween = Tween::Value(2.5f, 7.25f, 0.3, [&](float v) { value = v; }).SetEase(GetParam());
  harness.Step(1);
  // Still -1 would mean the callback never ran. No ease comes near it: InBack half-way is about
  // 2.5 - 0.088 * 4.75 = 2.08.
  EXPECT_NE(value, -1);
  harness.Step(16);
  EXPECT_TRUE(tween.IsActive());
  harness.Step(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(value, 7.25f);
}

std::string EaseName(const ::testing::TestParamInfo<Ease>& info) {
  // Indexed by the numeric value of the enum, so the order must match the declaration of Ease, and
  // each tested value needs an entry here.
  const char* names[] = {"Linear", "InQuad",   "OutQuad",   "InOutQuad", "OutBack",
                         "InBack", "OutCubic", "InOutSine", "OutBounce", "OutElastic"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Eases, TweenEaseTest,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack,
                                           Ease::InBack, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce,
                                           Ease::OutElastic),
                         EaseName);

TEST_F(TweenTest, YoyoPulsePlaysFourLegsAndEndsAtTheStartScale) {
  const Vec3 rest{1, 1, 1};
  const Vec3 shrunk{0.9f, 0.9f, 1};
  int completions = 0;
  double completedAt = 0;
  // Taken before the tween starts, so that completedAt measures the whole run: four legs of 15
  // frames, 60 frames or one second.
  const double started = Time::time();
  TweenHandle pulse =
      Tween::Scale(T(), shrunk, 0.25).SetLoops(4, LoopType::Yoyo).SetEase(Ease::InOutSine).OnComplete([&] {
        ++completions;
        completedAt = Time::time() - started;
      });
  // Each quarter second the scale turns: shrunk, grown, shrunk, grown.
  const Vec3 turns[] = {shrunk, rest, shrunk};
  // Covers the first three turns only; the fourth also ends the tween and is checked after the
  // loop.
  for (const Vec3& expected : turns) {
    // Frame 7 of 15 is mid-leg, which shows that the value really travels between turns.
    harness.Step(7);
    EXPECT_NE(T()->localScale, expected);
    harness.Step(8);
    EXPECT_EQ(T()->localScale, expected);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(completions, 0);
  }
  harness.Step(15);
  EXPECT_EQ(T()->localScale, rest);
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_EQ(completions, 1);
  // Engine time adds up from frame steps, so it may differ from 1.0 by rounding.
  EXPECT_NEAR(completedAt, 1.0, 1e-9);
  harness.Step(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsReplayFromTheStartAndEndOnTheTarget) {
  const Vec3 start = T()->localPosition;
  const Vec3 target{3, 0.5f, 0};
  TweenHandle tween = Tween::MoveLocal(T(), target, 0.25).SetLoops(3).SetEase(Ease::Linear);
  harness.Step(15);
  EXPECT_EQ(T()->localPosition, start);  // the second leg begins
  // Linear progress is now 14/15 of the second leg: x = 0.5 + 2.5 * 14/15, about 2.83.
  harness.Step(14);
  EXPECT_GT(T()->localPosition.x, 2.5f);
  // One frame finishes the second leg and 15 play the third, 45 in all. The last leg stays on the
  // target instead of jumping back.
  harness.Step(16);
  EXPECT_EQ(T()->localPosition, target);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
  TweenHandle tween = Tween::Scale(T(), {2, 2, 2}, 0.1).SetLoops(-1, LoopType::Yoyo);
  // Ten seconds, or 100 legs of 0.1 s.
  harness.Step(600);
  EXPECT_TRUE(tween.IsActive());
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ShakeSwingsSidewaysWithinItsStrengthAndEndsWhereItBegan) {
  const Vec3 startLocal = T()->localPosition;
  const Vec3 startWorld = T()->Position();
  const float strength = 0.3f;
  TweenHandle shake = Tween::ShakeX(T(), 0.5, strength, 10);
  float widest = 0;
  int sideChanges = 0;
  float previous = 0;
  // Stops one frame short of the end, where the tween must still be active.
  for (int frame = 0; frame < kHalfSecond - 1; ++frame) {
    harness.Step(1);
    const float offset = T()->Position().x - startWorld.x;
    widest = std::max(widest, std::abs(offset));
    if (offset * previous < 0) ++sideChanges;
    // Zero offsets are skipped so that a crossing through zero still counts: 0.1, 0, -0.1 is one
    // side change.
    if (offset != 0) previous = offset;
    EXPECT_EQ(T()->localPosition.y, startLocal.y);
  }
  // Strength is in world units, although the parent doubles local ones.
  EXPECT_LE(widest, strength + 1e-6f);
  // Rules out a shake that hardly moves and would pass the upper bound trivially.
  EXPECT_GT(widest, strength / 2);
  EXPECT_GE(sideChanges, 3);
  EXPECT_TRUE(shake.IsActive());
  harness.Step(1);
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(T()->localPosition, startLocal);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensSilently) {
  bool completed = false;
  TweenHandle move = Tween::Move(T(), {5, 5, 0}, 0.5).OnComplete([&] { completed = true; });
  // Still waiting out its 24 frames of delay when the parent is destroyed, so tweens that have not
  // begun are covered too.
  TweenHandle scale = Tween::Scale(T(), {3, 3, 3}, 0.2).SetDelay(0.4).OnComplete([&] { completed = true; });
  harness.Step(5);
  // Destroying the parent takes the child, which is the tweened target, with it.
  Object::Destroy(parent);
  harness.Step(1);  // destruction happens at the end of this frame
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  // Long enough for both tweens to have finished, had they survived.
  harness.Step(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  // Calls on the dead handles do nothing.
  move.SetEase(Ease::InQuad).OnComplete([&] { completed = true; }).Kill(true);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillStopsInPlaceWithoutCallingOnComplete) {
  bool completed = false;
  TweenHandle tween = Tween::MoveLocal(T(), {4, 0, 0}, 0.5).OnComplete([&] { completed = true; });
  harness.Step(10);
  const Vec3 stopped = T()->localPosition;
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  // Runs past frame 30, where the tween would have completed.
  harness.Step(40);
  EXPECT_FALSE(completed);
  EXPECT_EQ(T()->localPosition, stopped);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsOnCompleteOnce) {
  int completions = 0;
  TweenHandle tween =
      Tween::Scale(T(), {0.9f, 0.9f, 1}, 0.25).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++completions; });
  // Only 5 of 60 frames have run, so the kill has to skip the remaining loops, not just finish the
  // current leg, which would leave 0.9.
  harness.Step(5);
  tween.Kill(true);
  EXPECT_EQ(T()->localScale, Vec3::One());  // four yoyo legs end at the start
  EXPECT_EQ(completions, 1);
  // The tween has already ended, so a second completing kill must not call back again.
  tween.Kill(true);
  harness.Step(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillAllEndsEveryTweenOfOneTargetOnly) {
  Object* other = Object::Create("Other");
  bool completed = false;
  TweenHandle a = Tween::Move(T(), {1, 1, 0}, 0.5).OnComplete([&] { completed = true; });
  TweenHandle b = Tween::Scale(T(), {2, 2, 2}, 0.5);
  TweenHandle c = Tween::Scale(other->GetTransform(), {2, 2, 2}, 0.5);
  harness.Step(3);
  EXPECT_TRUE(Tween::IsTweening(T()));
  // Returns how many tweens it ended. The object is passed here, although the tweens were started
  // on its transform.
  EXPECT_EQ(Tween::KillAll(object), 2);
  EXPECT_FALSE(Tween::IsTweening(T()));
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  // The tween on the other object must run undisturbed to its target.
  harness.Step(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(other->GetTransform()->localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayIsOver) {
  const Vec3 target{0, 4, 0};
  TweenHandle tween = Tween::Move(T(), target, 0.5).SetDelay(0.1).SetEase(Ease::Linear);
  // Half of the 6-frame delay.
  harness.Step(3);
  EXPECT_TRUE(tween.IsActive());
  const Vec3 moved{-2, -2, 0};
  T()->SetPosition(moved);  // during the delay, by someone else
  harness.Step(3);          // the delay ends: progress zero
  EXPECT_EQ(T()->Position(), moved);
  // From (-2, -2) to (0, 4) the middle is (-1, 1). A start value read when the tween was created,
  // (2, 1), would give (1, 2.5) instead.
  harness.Step(15);  // half-way from where it was when it started
  EXPECT_NEAR(T()->Position().x, -1, 1e-5);
  EXPECT_NEAR(T()->Position().y, 1, 1e-5);
  harness.Step(14);
  EXPECT_TRUE(tween.IsActive());
  harness.Step(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(T()->Position(), target);
}

TEST_F(TweenTest, TweenStartedFromOnCompleteContinuesFromTheEndValue) {
  Vec3 secondStart{};
  Tween::MoveLocal(T(), {2, 0, 0}, 0.25).OnComplete([&] {
    // The end value must already be written when the callback runs, since the follow-up tween
    // starts from it.
    secondStart = T()->localPosition;
    Tween::MoveLocal(T(), {2, 3, 0}, 0.25);
  });
  // Two tweens of 15 frames fit exactly, because the second counts the frame in which the first
  // completed as its start.
  harness.Step(30);
  EXPECT_EQ(secondStart, (Vec3{2, 0, 0}));
  EXPECT_EQ(T()->localPosition, (Vec3{2, 3, 0}));
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, ValueTweenBoundToAnOwnerStopsWhenItDies) {
  int calls = 0;
  TweenHandle tween = Tween::Value(0, 1, 1.0, [&](float) { ++calls; }).BindTo(object);
  harness.Step(5);
  // One call per frame, and none at creation.
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(Tween::KillAll(object), 1);
  EXPECT_FALSE(tween.IsActive());

  tween = Tween::Value(0, 1, 1.0, [&](float) { ++calls; }).BindTo(object);
  Object::Destroy(object);
  harness.Step(1);  // the object goes at the end of this frame
  // Taken after the frame that removes the object, as the callback may still run during that
  // frame.
  const int before = calls;
  harness.Step(10);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, NullTargetGivesAnInactiveHandle) {
  // Chained setters must work on an inactive handle as well.
  TweenHandle tween = Tween::Move(nullptr, {1, 1, 1}, 0.5).SetEase(Ease::OutBack);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
