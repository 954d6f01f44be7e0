/*
 * Drives an Animator through named booleans and checks the scale or clip that each value leads to.
 * The fixture gives a button two scale states for one boolean; tests flip it with SetBool, step
 * the headless clock and compare the scale part-way and at the end. Repeated values, reversals, a
 * switched-off object and states that play a clip are covered as well.
 */
#include <gtest/gtest.h>

#include "backend/headless/Harness.h"
#include "engine/anim/AnimationClips.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/common/Clips.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  // Registering comes first because the clip test dereferences the stock clips it looks up, and
  // the first step is used up so that frame counts start clean.
  AnimatorTest() {
    game::clips::RegisterStock();  // the stock clips are the game's; these play them
    harness.Step(1);               // start the clock: each further frame is one step
    button = Object::Create("Button");
    button->AddComponent<Image>();
    animator = button->AddComponent<Animator>();
    // The pressed look of the game's buttons.
    animator->AddScaleState("isPressed", true, {0.95f, 0.95f, 1}, 0.08);
    animator->AddScaleState("isPressed", false, {1, 1, 1}, 0.08);
  }

  Vec3 Scale() const { return button->GetTransform()->localScale; }

  headless::Harness harness;
  Object* button = nullptr;
  Animator* animator = nullptr;
};

// 0.08 s is 4.8 frames, so after 4 frames (0.067 s) a transition is still under way and the fifth
// ends it.
constexpr int kTransitionFrames = 5;  // 0.08 s at 1/60 s a frame, rounded up

TEST_F(AnimatorTest, PressAndReleaseSwitchTheScaleOverTheTransition) {
  EXPECT_FALSE(animator->GetBool("isPressed"));
  animator->SetBool("isPressed", true);
  EXPECT_TRUE(animator->GetBool("isPressed"));
  EXPECT_TRUE(animator->IsInTransition());
  // Two frames are 0.033 s of 0.08 s, so the scale must lie strictly between 1 and 0.95.
  harness.Step(2);
  EXPECT_LT(Scale().x, 1.0f);
  EXPECT_GT(Scale().x, 0.95f);
  harness.Step(kTransitionFrames - 2);
  EXPECT_EQ(Scale(), (Vec3{0.95f, 0.95f, 1}));
  EXPECT_FALSE(animator->IsInTransition());

  animator->SetBool("isPressed", false);
  EXPECT_FALSE(animator->GetBool("isPressed"));
  harness.Step(kTransitionFrames - 1);
  EXPECT_LT(Scale().x, 1.0f);
  harness.Step(1);
  EXPECT_EQ(Scale(), Vec3::One());
}

TEST_F(AnimatorTest, SettingTheSameValueAgainDoesNotRestart) {
  animator->SetBool("isPressed", true);
  harness.Step(3);
  const Vec3 partWay = Scale();
  animator->SetBool("isPressed", true);
  // 3 + 2 frames complete the first transition. Had the second SetBool restarted it, only 2 of 5
  // frames would have passed and the scale would not have arrived.
  harness.Step(2);
  EXPECT_EQ(Scale(), (Vec3{0.95f, 0.95f, 1}));
  EXPECT_NE(partWay, Scale());
  // Never set reads false, so "false" first is no change either.
  animator->SetBool("isHighlighted", false);
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, ReleasingHalfWayTurnsBackFromWhereItIs) {
  animator->SetBool("isPressed", true);
  harness.Step(2);
  const float partWay = Scale().x;
  // The way back starts from the part-way scale and takes the full 5 frames: one here to see it
  // rise, four more to arrive at 1.
  animator->SetBool("isPressed", false);
  harness.Step(1);
  EXPECT_GT(Scale().x, partWay);
  harness.Step(kTransitionFrames - 1);
  EXPECT_EQ(Scale(), Vec3::One());
}

TEST_F(AnimatorTest, SwitchedOffItJumpsToTheState) {
  animator->SetBool("isPressed", true);
  harness.Step(2);
  button->SetActive(false);  // finishes the transition under way
  EXPECT_EQ(Scale(), (Vec3{0.95f, 0.95f, 1}));
  // An inactive object has no frames to animate over, so the new state's scale must be in place as
  // soon as SetBool returns.
  animator->SetBool("isPressed", false);
  EXPECT_EQ(Scale(), Vec3::One());
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, ClipStatePlaysItsClip) {
  animator->AddClipState("isOpen", true, *AnimationClips::Standard("FieldFadeIn"));
  animator->AddClipState("isOpen", false, *AnimationClips::Standard("FieldFadeOut"));
  auto* image = button->GetComponent<Image>();
  animator->SetBool("isOpen", true);
  EXPECT_EQ(image->color.a, 0.0f);
  // FieldFadeIn's first key, shown before any frame. FieldFadeOut has no scale keys, so the
  // closing half below checks alpha alone.
  EXPECT_EQ(Scale().x, 0.8f);
  harness.Step(12);
  EXPECT_EQ(image->color.a, 1.0f);
  EXPECT_EQ(Scale().x, 1.0f);
  animator->SetBool("isOpen", false);
  harness.Step(6);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
  harness.Step(6);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(animator->IsInTransition());
}

}  // namespace
}  // namespace engine
