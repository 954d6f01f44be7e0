/*
 * Checks small UI parts without loading a game scene: a panel that keeps its anchors on the
 * screen's safe area, and a button that clicks and shows when it is held. The panel tests set size
 * and area on the headless backend, step one frame and compare the anchors with the area as
 * fractions of the screen. The button tests build a canvas and a music manager by hand, so the
 * click can be read from a known audio source and the pointer callbacks can be called directly.
 */
#include <gtest/gtest.h>

#include "backend/headless/Harness.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/data/MusicManager.h"
#include "game/screens/widgets/AutoResizePanel.h"
#include "game/screens/widgets/ButtonAnim.h"
#include "game/screens/widgets/ButtonClick.h"
#include "game/screens/widgets/Widgets.h"

namespace game {
namespace {

struct SafeAreaCase {
  const char* name;
  int width, height;
  // Given as x, y, width and height in pixels, while min and max are the expected anchors as
  // fractions of the screen.
  engine::Rect area;
  engine::Vec2 min, max;
};

class AutoResizePanelTest : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(AutoResizePanelTest, AnchorsFollowTheSafeArea) {
  const SafeAreaCase& c = GetParam();
  headless::Harness harness;
  harness.Backend().SetScreenSize(c.width, c.height);
  harness.Backend().SetSafeArea(c.area);
  engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
  engine::Object* panel = widgets::SafeArea(canvas);
  // The panel is fitted while frames run, so the anchors are read after a step.
  harness.Step();
  auto* rect = widgets::Rect(panel);
  EXPECT_NEAR(rect->anchorMin.x, c.min.x, 1e-4);
  EXPECT_NEAR(rect->anchorMin.y, c.min.y, 1e-4);
  EXPECT_NEAR(rect->anchorMax.x, c.max.x, 1e-4);
  EXPECT_NEAR(rect->anchorMax.y, c.max.y, 1e-4);
}

// For Notch the area starts at 80 and is 2240 high, so the anchors are 80 / 2400, about 0.033, and
// (80 + 2240) / 2400, about 0.967. Landscape does the same sideways: 100 / 2400 and (100 + 2200) /
// 2400.
INSTANTIATE_TEST_SUITE_P(
    Screens, AutoResizePanelTest,
    ::testing::Values(SafeAreaCase{"WholeScreen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
                      SafeAreaCase{"Notch", 1080, 2400, {0, 80, 1080, 2240}, {0, 80.0f / 2400}, {1, 2320.0f / 2400}},
                      SafeAreaCase{
                          "Landscape", 2400, 1080, {100, 0, 2200, 1080}, {100.0f / 2400, 0}, {2300.0f / 2400, 1}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(AutoResizePanelTest, RefitsWithinAFrameWhenTheAreaChanges) {
  headless::Harness harness;
  harness.Backend().SetScreenSize(1080, 2400);
  engine::Object* panel = widgets::SafeArea(engine::UI::CreateCanvas("Canvas"));
  harness.Step();
  // No safe area has been set yet, so the panel reaches the top of the screen, and the later
  // change is a real one.
  EXPECT_NEAR(widgets::Rect(panel)->anchorMax.y, 1, 1e-6);
  harness.Backend().SetSafeArea({0, 80, 1080, 2240});
  harness.Step();
  EXPECT_NEAR(widgets::Rect(panel)->anchorMin.y, 80.0f / 2400, 1e-6);
}

class ButtonWidgetsTest : public ::testing::Test {
 protected:
  // The harness member exists before this body runs, so the objects are made inside its engine.
  // The step at the end lets them start before a test uses them.
  ButtonWidgetsTest() {
    engine::Object* musicObject = engine::Object::Create("Music");
    effects = musicObject->AddComponent<engine::AudioSource>();
    auto* music = musicObject->AddComponent<MusicManager>();
    // The manager gets a single clip, named "blup", so that name in the player's record can only
    // come from this clip.
    music->sounds = {std::make_shared<engine::AudioClip>("blup", "blup.wav")};
    music->soundsPlayer = effects;
    engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
    button = widgets::TextButton(canvas, "Play", "Play", widgets::ButtonStyle::Primary);
    harness.Step();
  }

  headless::Harness harness;
  engine::AudioSource* effects = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(ButtonWidgetsTest, EveryPressPlaysTheClick) {
  auto& events = harness.Engine().Module<engine::EventSystem>();
  events.Tap(button->Owner());
  harness.Step();
  events.Tap(button->Owner());
  harness.Step();
  // Compares the whole record, so a press that clicked twice fails as surely as one that stayed
  // silent.
  EXPECT_EQ(effects->OneShotsPlayed(), (std::vector<std::string>{"blup", "blup"}));
}

TEST_F(ButtonWidgetsTest, PressedStateFollowsThePointerAndResetsOnEnable) {
  auto* animator = button->GetComponent<engine::Animator>();
  auto* anim = button->GetComponent<ButtonAnim>();
  anim->OnPointerDown({});
  EXPECT_TRUE(animator->GetBool("isPressed"));
  // Released outside the button: the event system still reports the up.
  anim->OnPointerUp({});
  EXPECT_FALSE(animator->GetBool("isPressed"));
  // Switched off while held, with no pointer up to follow. Enabling has to clear the flag, or the
  // button would come back looking pressed.
  anim->OnPointerDown({});
  button->Owner()->SetActive(false);
  button->Owner()->SetActive(true);
  EXPECT_FALSE(animator->GetBool("isPressed"));
}

}  // namespace
}  // namespace game
