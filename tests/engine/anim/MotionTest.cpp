// With motion turned down the engine's movers keep their meaning without
// moving: clips fade without scaling, popups fade at full size, and a
// shake becomes a dim that ends where it began.
#include <gtest/gtest.h>

#include "backend/headless/Harness.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Motion.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class ReducedMotionTest : public ::testing::Test {
 protected:
  ReducedMotionTest() {
    harness.Engine().RegisterScene("Game", [] {});
    harness.LoadScene("Game");
    harness.Step();
    // Set only after the scene has loaded and run a frame, so the canvas and whatever the tests
    // add are made with motion already reduced.
    Motion::reduced = true;
    canvas = UI::CreateCanvas("Canvas");
  }
  // The flag outlives the fixture, so it has to be put back or tests that run later in the same
  // process would inherit reduced motion.
  ~ReducedMotionTest() override { Motion::reduced = false; }

  headless::Harness harness;
  Object* canvas = nullptr;
};

TEST_F(ReducedMotionTest, AClipFadesWithoutScaling) {
  Object* tile = uitest::Box("Tile", canvas, {0, 0}, {100, 100});
  tile->AddComponent<CanvasGroup>();
  AnimationClip clip;
  clip.alpha = {{0, 0}, {0.25, 1}};
  clip.scale = {{0, 0.6f}, {0.25, 1}};
  // At 0.1 s of 0.25 s a straight line between the keys gives alpha 0.4; the bounds below leave
  // room on both sides of it.
  clip.Sample(tile, 0.1);
  EXPECT_GT(tile->GetComponent<CanvasGroup>()->alpha, 0.2f);
  EXPECT_LT(tile->GetComponent<CanvasGroup>()->alpha, 0.8f);
  EXPECT_FLOAT_EQ(tile->GetTransform()->localScale.x, 1);

  Motion::reduced = false;
  // The same clip, tile and time with only the flag changed, which shows that the flag is read
  // when the clip is sampled. A straight line would give a scale of 0.6 + 0.4 * 0.4 = 0.76.
  clip.Sample(tile, 0.1);
  EXPECT_LT(tile->GetTransform()->localScale.x, 1) << "with full motion it grows";
}

TEST_F(ReducedMotionTest, APopupFadesAtFullSize) {
  Object* backdrop = uitest::Box("Backdrop", canvas, {0, 0}, {1080, 1920});
  Object* card = uitest::Box("Card", backdrop, {0, 0}, {800, 600});
  auto* transition = backdrop->AddComponent<PopupTransition>();
  transition->content = Ref<Object>(card);
  backdrop->SetActive(false);
  harness.Step();
  PopupTransition::Open(backdrop);
  harness.Step(3);
  EXPECT_GT(CanvasGroup::AlphaOf(card), 0.1f);
  EXPECT_LT(CanvasGroup::AlphaOf(card), 1);
  EXPECT_FLOAT_EQ(card->GetTransform()->localScale.x, 1);
  PopupTransition::Close(backdrop);
  harness.Step(3);
  EXPECT_FLOAT_EQ(card->GetTransform()->localScale.x, 1);
  // Closing ends by switching the backdrop off, and these 0.3 s leave time for that after the
  // three frames above.
  harness.RunFor(0.3);
  EXPECT_FALSE(backdrop->ActiveSelf());
}

TEST_F(ReducedMotionTest, AShakeDimsInPlaceAndComesBack) {
  Object* button = uitest::Box("Button", canvas, {0, 0}, {200, 100});
  const float x = button->GetTransform()->localPosition.x;
  Tween::ShakeX(button->GetTransform(), 0.3, 0.1f);
  harness.RunFor(0.15);
  // The test adds no CanvasGroup itself, and the assertion stops it before the next line would
  // dereference null.
  ASSERT_NE(button->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_LT(button->GetComponent<CanvasGroup>()->alpha, 0.6f) << "dimmed half-way";
  EXPECT_FLOAT_EQ(button->GetTransform()->localPosition.x, x);
  // Together with the first 0.15 s this makes 0.45 s, well past the shake's 0.3 s.
  harness.RunFor(0.3);
  EXPECT_FLOAT_EQ(button->GetComponent<CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(button->GetTransform()->localPosition.x, x);
}

}  // namespace
}  // namespace engine
