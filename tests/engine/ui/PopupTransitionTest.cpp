/*
 * Drives a popup's opening and closing frame by frame in a headless engine and checks its opacity,
 * size, active state and button presses. Each test builds its own Popup, which starts hidden,
 * calls Open or Close on the backdrop and then steps the harness so that the fade can advance. A
 * few steps look at the middle of a fade, a longer run at its end. The table at the end compares
 * closing with and without a transition.
 */
#include <gtest/gtest.h>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// A dimmed backdrop with a card and a button on it, hidden, that opens and
// closes with the transition; the button counts its presses.
struct Popup {
  Popup() {
    harness.Engine().RegisterScene("Game", [] {});
    harness.LoadScene("Game");
    Object* canvas = UI::CreateCanvas("Canvas");
    backdrop = uitest::Box("Backdrop", canvas, {0, 0}, {1080, 1920});
    card = uitest::Box("Card", backdrop, {0, 0}, {800, 600});
    button = uitest::Box("Button", card, {0, 0}, {400, 150})->AddComponent<Button>();
    // The listener captures this, so a Popup has to stay where it was built; presses on a copy's
    // button would still be counted in the first one.
    button->onClick.AddListener([this] { ++presses; });
    transition = backdrop->AddComponent<PopupTransition>();
    transition->content = Ref<Object>(card);
    backdrop->SetActive(false);
    // The backdrop is hidden before this frame runs, so a test's own Open is what first shows the
    // popup.
    harness.Step();
  }

  // Read on the card while the CanvasGroup sits on the backdrop, so the value also proves that the
  // fade reaches the children.
  float Alpha() const { return CanvasGroup::AlphaOf(card); }
  float Scale() const { return card->GetTransform()->localScale.x; }

  headless::Harness harness;
  Object* backdrop = nullptr;
  Object* card = nullptr;
  Button* button = nullptr;
  PopupTransition* transition = nullptr;
  int presses = 0;
};

TEST(PopupTransitionTest, OpensByFadingInAndGrowingToFullSize) {
  Popup popup;
  PopupTransition::Open(popup.backdrop);
  EXPECT_FLOAT_EQ(popup.Alpha(), 0) << "nothing shows before the first frame";
  popup.harness.Step(3);
  EXPECT_GT(popup.Alpha(), 0.1f);
  EXPECT_LT(popup.Alpha(), 1);
  EXPECT_GT(popup.Scale(), 0.9f);
  EXPECT_LT(popup.Scale(), 1);
  EXPECT_TRUE(PopupTransition::IsOpen(popup.backdrop));

  popup.harness.RunFor(0.2);
  EXPECT_FLOAT_EQ(popup.Alpha(), 1);
  EXPECT_FLOAT_EQ(popup.Scale(), 1);
  EXPECT_FLOAT_EQ(popup.backdrop->GetTransform()->localScale.x, 1) << "only the card grows";
}

// Opened by a tap in the middle of a frame: that frame paints it clear.
TEST(PopupTransitionTest, TheFrameItIsSwitchedOnInShowsNothing) {
  Popup popup;
  // A sibling of the backdrop, since a child of it would be hidden too. It spans y 625 to 775,
  // clear of the card, which ends at 300.
  Object* opener = uitest::Box("Opener", popup.backdrop->Parent(), {0, 700}, {300, 150});
  const Ref<Object> backdrop(popup.backdrop);
  opener->AddComponent<Button>()->onClick.AddListener([backdrop] { PopupTransition::Open(backdrop.Get()); });
  EventSystem::Current().Tap(opener);
  popup.harness.Step();
  // Stops here if the tap opened nothing, as the alpha checks below would then say nothing about
  // an opening frame.
  ASSERT_TRUE(popup.backdrop->ActiveSelf());
  EXPECT_FLOAT_EQ(popup.Alpha(), 0);
  popup.harness.Step();
  EXPECT_GT(popup.Alpha(), 0);
}

TEST(PopupTransitionTest, ClosesByFadingOutThenSwitchesOffAndTakesNoPressMeanwhile) {
  Popup popup;
  PopupTransition::Open(popup.backdrop);
  popup.harness.RunFor(0.3);
  EventSystem::Current().Tap(popup.button->Owner());
  popup.harness.Step();
  // Proves that the same tap does count while the popup is open; without this, the unchanged count
  // after Close could come from a tap that never lands.
  ASSERT_EQ(popup.presses, 1);

  PopupTransition::Close(popup.backdrop);
  EXPECT_FALSE(PopupTransition::IsOpen(popup.backdrop)) << "closed for whoever asks, at once";
  EXPECT_TRUE(popup.transition->Closing());
  EventSystem::Current().Tap(popup.button->Owner());
  // Three frames give the tap time to arrive and leave the fade part way, so the backdrop must
  // still be active.
  popup.harness.Step(3);
  EXPECT_EQ(popup.presses, 1) << "a closing popup ignores taps";
  EXPECT_TRUE(popup.backdrop->ActiveSelf());
  EXPECT_LT(popup.Alpha(), 1);
  EXPECT_LT(popup.Scale(), 1);
  PopupTransition::Close(popup.backdrop);  // asked twice: still one close

  popup.harness.RunFor(0.2);
  EXPECT_FALSE(popup.backdrop->ActiveSelf());
  EXPECT_FALSE(popup.transition->Closing());
  EXPECT_TRUE(popup.backdrop->GetComponent<CanvasGroup>()->interactable) << "ready to open again";
}

TEST(PopupTransitionTest, OpeningAgainWhileClosingTurnsItRound) {
  Popup popup;
  PopupTransition::Open(popup.backdrop);
  popup.harness.RunFor(0.3);
  PopupTransition::Close(popup.backdrop);
  popup.harness.Step(4);
  PopupTransition::Open(popup.backdrop);
  EXPECT_TRUE(PopupTransition::IsOpen(popup.backdrop));
  // Longer than a whole close takes, so a close that had not been cancelled would have switched
  // the backdrop off by now.
  popup.harness.RunFor(0.3);
  EXPECT_TRUE(popup.backdrop->ActiveSelf());
  EXPECT_FLOAT_EQ(popup.Alpha(), 1);
  EventSystem::Current().Tap(popup.button->Owner());
  popup.harness.Step();
  EXPECT_EQ(popup.presses, 1);
}

struct CloseCase {
  const char* name;
  bool transition;
  bool destroy;
  int framesToGo;  // frames after the close before it is gone
};

class PopupCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(PopupCloseTest, EndsSwitchedOffOrDestroyed) {
  Popup popup;
  if (!GetParam().transition) Object::Destroy(popup.transition);
  popup.transition->destroyWhenClosed = GetParam().destroy;
  popup.harness.Step();
  PopupTransition::Open(popup.backdrop);
  popup.harness.RunFor(0.3);
  // Taken before Close because the last case destroys the backdrop: the Ref then reads null, where
  // the raw pointer would dangle.
  const Ref<Object> backdrop(popup.backdrop);
  PopupTransition::Close(popup.backdrop);
  // Zero frames means that Close itself must have switched the backdrop off. Thirteen is an upper
  // limit, as nothing checks that the popup is still there a frame earlier.
  popup.harness.Step(GetParam().framesToGo);
  if (GetParam().destroy)
    EXPECT_EQ(backdrop.Get(), nullptr);
  else
    EXPECT_FALSE(backdrop->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Ways, PopupCloseTest,
                         ::testing::Values(CloseCase{"AtOnceWithoutATransition", false, false, 0},
                                           CloseCase{"SwitchedOffAfterTheFade", true, false, 13},
                                           CloseCase{"DestroyedAfterTheFade", true, true, 13}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

}  // namespace
}  // namespace engine
