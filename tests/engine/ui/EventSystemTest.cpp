/*
 * Checks which UI object a screen point hits and how pointer input becomes presses, releases and
 * clicks. Hit tests build one fixed scene, change one thing and ask for the object under a point
 * straight away. The event tests queue input or a tap, which takes effect only when the harness
 * steps a frame, and then read the click counter, the button state or a journal of received
 * events. The harness has to exist before any canvas or object is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using uitest::Box;
using uitest::OnScreen;
using uitest::PointerRecorder;

// Canvas (order 0): Back 400x400 at the centre, then Panel (stretched, no
// picture) holding Front 200x200 at the centre, then a Label text over all
// of it. Overlay (order 5, made first): Popup 200x200 centred at (100, 100).
struct HitScene {
  HitScene() {
    // The overlay is made before the main canvas so that the popup can win only through its
    // sorting order, not by being created later.
    overlay = UI::CreateCanvas("Overlay", 5);
    popup = Box("Popup", overlay, {100, 100}, {200, 200});
    canvas = UI::CreateCanvas("Canvas");
    back = Box("Back", canvas, {0, 0}, {400, 400});
    panel = UI::CreateElement("Panel", canvas);
    // The stretched panel shares the canvas centre, so Front at (0, 0) inside it covers -100 to
    // 100 on both axes of the canvas.
    uitest::RectOf(panel)->Stretch();
    front = Box("Front", panel, {0, 0}, {200, 200});
    // The label is made last and covers -150 to 150, yet the cases expect the boxes beneath it to
    // be hit: text lying over a box must not swallow its input.
    Object* label = Box("Label", canvas, {0, 0}, {300, 300}, false);
    label->AddComponent<Text>()->text = "over everything";
  }
  Object* overlay;
  Object* popup;
  Object* canvas;
  Object* back;
  Object* panel;
  Object* front;
};

struct HitCase {
  std::string name;
  Vec2 point;  // canvas pixels
  // Applied to the finished scene before the hit test; null leaves the scene as built.
  std::function<void(HitScene&)> change;
  std::string hit;  // name, empty for nothing
};

void PrintTo(const HitCase& row, std::ostream* out) { *out << row.name; }

class UiHitTestTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(UiHitTestTest, TheTopmostRaycastTargetUnderThePointWins) {
  headless::Harness harness;
  HitScene scene;
  if (GetParam().change) GetParam().change(scene);
  // No frame is stepped between the change and this call, so a hidden, reordered or destroyed
  // object has to count at once.
  Object* hit = EventSystem::Current().Raycast(OnScreen(scene.canvas, GetParam().point));
  EXPECT_EQ(hit ? hit->Name() : "", GetParam().hit);
}

// Popup covers 0 to 200 on both axes and Front -100 to 100, so (50, 50) lies in both and (-50,
// -50) misses the popup. Back reaches 200 from the centre, which makes (-150, 150) a point on Back
// alone. A group that is not interactable still stops the ray, while one that does not block lets
// it through.
INSTANTIATE_TEST_SUITE_P(
    UiCases, UiHitTestTest,
    ::testing::Values(
        HitCase{"LastDrawnWins", {-50, -50}, nullptr, "Front"},
        HitCase{"HigherSortingOrderWinsOverTreeOrder", {50, 50}, nullptr, "Popup"},
        HitCase{"LowerSortingOrderDrawsBelow",
                {50, 50},
                [](HitScene& s) { s.overlay->GetComponent<Canvas>()->sortingOrder = -1; },
                "Front"},
        HitCase{"RaycastTargetOffPassesThrough",
                {-50, -50},
                [](HitScene& s) { s.front->GetComponent<Image>()->raycastTarget = false; },
                "Back"},
        HitCase{"GroupNotBlockingPassesThrough",
                {-50, -50},
                [](HitScene& s) { s.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
                "Back"},
        HitCase{"NonInteractableGroupStillBlocks",
                {-50, -50},
                [](HitScene& s) { s.panel->AddComponent<CanvasGroup>()->interactable = false; },
                "Front"},
        HitCase{"InactivePassesThrough", {-50, -50}, [](HitScene& s) { s.front->SetActive(false); }, "Back"},
        HitCase{"InactiveCanvasPassesThrough", {50, 50}, [](HitScene& s) { s.overlay->SetActive(false); }, "Front"},
        HitCase{"DestroyedPassesThrough", {-50, -50}, [](HitScene& s) { Object::Destroy(s.front); }, "Back"},
        HitCase{"OutsideEverything", {450, -800}, nullptr, ""}, HitCase{"OnTheBackOnly", {-150, 150}, nullptr, "Back"},
        // Front is 200 wide: a 300 touch size reaches 150 from its centre, not 160.
        HitCase{"ATouchSizeReachesPastTheRectangle",
                {-140, 0},
                [](HitScene& s) { s.front->GetComponent<Image>()->minTouchSize = 300; },
                "Front"},
        HitCase{"ATouchSizeEndsWhereItSays",
                {-160, 0},
                [](HitScene& s) { s.front->GetComponent<Image>()->minTouchSize = 300; },
                "Back"},
        HitCase{"ATouchSizeBelowTheRectangleChangesNothing",
                {-140, 0},
                [](HitScene& s) { s.front->GetComponent<Image>()->minTouchSize = 100; },
                "Back"}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

class UiEventSystemTest : public ::testing::Test {
 protected:
  UiEventSystemTest() {
    canvas = UI::CreateCanvas("Canvas");
    Object* object = Box("Button", canvas, {0, 0}, {300, 100});
    button = object->AddComponent<Button>();
    // The listener counts into this fixture, so each test can compare the number of clicks it
    // caused.
    button->onClick.AddListener([this] { ++clicks; });
  }

  Vec2 At(Vec2 canvasPoint) const { return OnScreen(canvas, canvasPoint); }

  // Declared first, so it is constructed before the constructor body creates the canvas, and
  // destroyed after the other members.
  headless::Harness harness;
  Object* canvas;
  Button* button;
  int clicks = 0;
};

TEST_F(UiEventSystemTest, ATapClicksOnceInTheNextFrame) {
  EXPECT_TRUE(EventSystem::Current().Tap(button->Owner()));
  // Tap only queues the input; its return value tells at once whether the object would receive it.
  // The click itself comes with the next step, and the further step shows that it is not repeated.
  EXPECT_EQ(clicks, 0);
  harness.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());
  harness.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, AButtonIsPressedWhileHeldAndClicksOnRelease) {
  Input::QueuePointerDown(At({0, 0}));
  harness.Step();
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(EventSystem::Current().PressedObject(), button->Owner());
  EXPECT_EQ(clicks, 0);
  Input::QueuePointerMove(At({8, 0}));  // a small wobble is still a tap
  harness.Step();
  // The release is 8 pixels off the centre, still well inside the 300 wide button, so it counts as
  // a click.
  Input::QueuePointerUp(At({8, 0}));
  harness.Step();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, ReleasedOutsideTheUpGoesToThePressedObjectAndNothingClicks) {
  std::vector<std::string> journal;
  // A covers x from -400 to -200 and B from 200 to 400, so the pointer passes through the gap and
  // is released over B. The journal shows that B hears nothing and that A gets its up but no
  // click.
  Box("A", canvas, {-300, 500}, {200, 200})->AddComponent<PointerRecorder>(&journal, "A");
  Box("B", canvas, {300, 500}, {200, 200})->AddComponent<PointerRecorder>(&journal, "B");
  Input::QueuePointerDown(At({-300, 500}));
  harness.Step();
  Input::QueuePointerMove(At({0, 500}));
  Input::QueuePointerUp(At({300, 500}));
  harness.Step();
  EXPECT_THAT(journal, ElementsAre("A.down", "A.up"));

  // The button is let go too when released off it.
  Input::QueuePointerDown(At({0, 0}));
  // Press and release are queued together and handled in a single step, so the button must not
  // stay pressed even when both arrive in one frame.
  Input::QueuePointerUp(At({0, 700}));
  harness.Step();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystemTest, EventsGoUpToTheFirstParentWithAHandler) {
  std::vector<std::string> journal;
  Object* holder = Box("Holder", canvas, {0, -500}, {300, 300}, false);
  holder->AddComponent<PointerRecorder>(&journal, "Holder");
  Object* icon = Box("Icon", holder, {0, 0}, {100, 100});
  // The icon has no handler, so its events climb to the holder. Tapping the holder hits the same
  // icon at its centre and still returns true, because the holder is the one that receives the
  // events. Both taps are handled in order within one step.
  EXPECT_TRUE(EventSystem::Current().Tap(icon));
  EXPECT_TRUE(EventSystem::Current().Tap(holder));
  harness.Step();
  EXPECT_THAT(journal,
              ElementsAre("Holder.down", "Holder.up", "Holder.click", "Holder.down", "Holder.up", "Holder.click"));
}

TEST_F(UiEventSystemTest, TapReportsWhenSomethingElseIsOnTop) {
  // Made after the button and larger than it, the cover is drawn on top and takes the hit.
  Object* cover = Box("Cover", canvas, {0, 0}, {400, 400});
  EXPECT_FALSE(EventSystem::Current().Tap(button->Owner()));
  harness.Step();
  EXPECT_EQ(clicks, 0);
  cover->SetActive(false);
  EXPECT_TRUE(EventSystem::Current().Tap(button->Owner()));
  harness.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, PressedObjectsDestroyedMeanwhileAreSkipped) {
  Input::QueuePointerDown(At({0, 0}));
  harness.Step();
  // The button is destroyed between press and release. The later release must neither click nor
  // leave PressedObject pointing at the dead object.
  Object::Destroy(button->Owner());
  harness.Step();
  Input::QueuePointerUp(At({0, 0}));
  harness.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::Current().PressedObject(), nullptr);
}

struct BlockedCase {
  std::string name;
  std::function<void(Button*)> block;
};

void PrintTo(const BlockedCase& row, std::ostream* out) { *out << row.name; }

// The base fixture is already a GoogleTest test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class UiNonInteractableTest : public UiEventSystemTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(UiNonInteractableTest, IgnoresPressesAndShowsNoPressedState) {
  GetParam().block(button);
  EXPECT_FALSE(button->IsInteractable());
  Input::QueuePointerDown(At({0, 0}));
  harness.Step();
  EXPECT_FALSE(button->IsPressed());
  Input::QueuePointerUp(At({0, 0}));
  harness.Step();
  // Calling Press directly is ignored as well, so code cannot get past the block that stops the
  // pointer.
  button->Press();
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    UiWays, UiNonInteractableTest,
    ::testing::Values(
        BlockedCase{"OwnFlag", [](Button* b) { b->SetInteractable(false); }},
        BlockedCase{"GroupOnItself", [](Button* b) { b->Owner()->AddComponent<CanvasGroup>()->interactable = false; }},
        BlockedCase{"GroupAbove",
                    [](Button* b) { b->Owner()->Parent()->AddComponent<CanvasGroup>()->interactable = false; }}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(UiEventSystemTest, AListenerOwnedByAnObjectEndsWithIt) {
  Object* popup = Object::Create("Popup");
  // The image serves only as the owner of the listeners, so the popup needs no canvas.
  auto* owner = popup->AddComponent<Image>();
  int owned = 0;
  button->onClick.AddListener(owner, [&owned] { ++owned; });
  button->onClick.AddPersistentListener(owner, [&owned] { ++owned; });
  button->Press();
  EXPECT_EQ(owned, 2);
  // The two runtime listeners are the fixture's click counter and the first owned one; the
  // persistent one is counted separately.
  EXPECT_EQ(button->onClick.RuntimeListenerCount(), 2u);

  Object::Destroy(popup);
  // After this step both owned listeners are gone, so the second press raises only the fixture's
  // counter, from 1 to 2.
  harness.Step();
  button->Press();
  EXPECT_EQ(owned, 2);
  EXPECT_EQ(clicks, 2);  // the button's own listener stays
  EXPECT_EQ(button->onClick.RuntimeListenerCount(), 1u);
  EXPECT_EQ(button->onClick.PersistentListenerCount(), 0u);
}

}  // namespace
}  // namespace engine
