// Every popup of the start menu and the puzzle screen opens and closes with
// the same short fade and scale, and a tap while it closes does nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/PopupTransition.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/screens/MenuScreen.h"

namespace game {
namespace {

// Partly shown a few frames after opening (or closing), whole after the
// transition's 0.2 s.
void ExpectMidway(engine::Object* popup, const std::string& what) {
  // An alpha of 0 would mean the popup is not drawn at all, and 1 that it appeared or stayed
  // without a fade, so both ends are excluded.
  const float alpha = engine::CanvasGroup::AlphaOf(popup);
  EXPECT_GT(alpha, 0) << what;
  EXPECT_LT(alpha, 1) << what;
}

struct MenuPopupCase {
  // Becomes the suffix of the test's name, where GoogleTest accepts letters, digits and
  // underscores, so it has no spaces.
  const char* name;
  const char* open;  // pressed to open it
  const char* popup;
  const char* close;  // pressed to close it
  const char* press;  // something on it a closing tap must not reach
};

class MenuPopupMotionTest : public ::testing::TestWithParam<MenuPopupCase> {};

TEST_P(MenuPopupMotionTest, OpensAndClosesWithATransition) {
  const MenuPopupCase& c = GetParam();
  menutest::MenuScreen menu({{"cat", 2}}, 540, 960);
  menu.harness.RunFor(0.5);
  menu.Tap(c.open);
  engine::Object* popup = menu.Find(c.popup);
  ASSERT_NE(popup, nullptr);
  menu.harness.Step(2);
  ExpectMidway(popup, "opening");
  // Added to the two frames already stepped, this covers the whole transition, so the popup must
  // be fully opaque.
  menu.harness.RunFor(0.2);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaOf(popup), 1);

  // Counted after the popup has opened, so the sound of the opening tap is left out of the
  // difference below.
  const int blups = menu.SoundCount("blup");
  menu.Tap(c.close);
  // The popup counts as closed from the tap on, although it is still visible and fading. That
  // early change is what separates its logical state from its active flag, which drops only at the
  // end.
  EXPECT_FALSE(engine::PopupTransition::IsOpen(popup));
  menu.harness.Step(2);
  ExpectMidway(popup, "closing");
  menu.Tap(c.close);
  menu.Tap(c.press);
  // The difference of 1 is the first closing tap. The second tap on the same button and the tap on
  // the other control add nothing, so if 1 blup had been heard before, 2 are heard now.
  EXPECT_EQ(menu.SoundCount("blup") - blups, 1) << "taps on a closing popup do nothing";
  menu.harness.RunFor(0.2);
  EXPECT_FALSE(popup->ActiveSelf());
}

// Language and Categories name their closing button again as the control to press, so that button
// is tapped three times in all and must sound once. Settings presses a row instead, which would
// also flip the sound switch if the tap got through.
INSTANTIATE_TEST_SUITE_P(
    Popups, MenuPopupMotionTest,
    ::testing::Values(MenuPopupCase{"Settings", "Canvas/SafeArea/TopBar/SettingsButton", "Canvas/SettingsPopup",
                                    "Canvas/SettingsPopup/Card/CloseButton",
                                    "Canvas/SettingsPopup/Card/Rows/SoundButton"},
                      MenuPopupCase{"Language", "Canvas/SafeArea/TopBar/LanguageButton", "Canvas/LanguagePopup",
                                    "Canvas/LanguagePopup/Card/CloseButton", "Canvas/LanguagePopup/Card/CloseButton"},
                      MenuPopupCase{"Categories", "Canvas/SafeArea/Home/PlayButton", "Canvas/SafeArea/Directorys",
                                    "Canvas/SafeArea/Directorys/Header/BackButton",
                                    "Canvas/SafeArea/Directorys/Header/BackButton"}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

// The objects exist only once the puzzle screen is built, so the row holds functions that look
// them up. Lambdas without captures convert to these plain function pointers.
struct PuzzlePopupCase {
  const char* name;
  engine::Object* (*open)(UIManager&);
  engine::Object* (*popup)(UIManager&);
};

class PuzzlePopupMotionTest : public ::testing::TestWithParam<PuzzlePopupCase> {};

// Closed by its close button; a second press and a press of its main
// button while it fades do nothing.
TEST_P(PuzzlePopupMotionTest, OpensAndClosesWithATransition) {
  puzzletest::Options options;
  options.width = 540;
  options.height = 960;
  puzzletest::PuzzleScreen puzzle({puzzletest::Level{"sun"}}, options);
  puzzle.Settle();
  // Taps the object that open returns, so the popup is reached through its own button and not by a
  // direct call.
  puzzle.Tap(GetParam().open(*puzzle.screen));
  engine::Object* popup = GetParam().popup(*puzzle.screen);
  ASSERT_TRUE(popup->ActiveSelf());
  puzzle.harness.Step(2);
  ExpectMidway(popup, "opening");
  puzzle.harness.RunFor(0.2);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaOf(popup), 1);

  engine::Object* close = popup->Find("Card/Close");
  engine::Object* main = popup->Find("Card/WatchAd");
  ASSERT_NE(close, nullptr);
  // Taken before closing, so a WatchAd tap that still got through and paid out would show as a
  // change.
  const int coins = puzzle.hub->GetCoinsCount();
  puzzle.Tap(close);
  EXPECT_FALSE(engine::PopupTransition::IsOpen(popup));
  // Typed while the popup is still fading. For the answer "sun" the row starts with three empty
  // places, so one "s" gives "S..".
  engine::Input::QueueTextInput("s");
  puzzle.harness.Step(2);
  EXPECT_EQ(puzzle.Row(), "S..") << "the puzzle takes letters again at once";
  ExpectMidway(popup, "closing");
  // Counted after the first closing tap, unlike in the menu test, so the expected count is
  // unchanged instead of one higher.
  const int blups = puzzle.SoundCount("blup");
  puzzle.Tap(close);
  puzzle.Tap(main);
  EXPECT_EQ(puzzle.SoundCount("blup"), blups) << "taps on a closing popup do nothing";
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), coins);
  puzzle.harness.RunFor(0.2);
  EXPECT_FALSE(popup->ActiveSelf());
}

// Both popups keep their buttons under the same Card paths, which is why one test body serves them
// both.
INSTANTIATE_TEST_SUITE_P(
    Popups, PuzzlePopupMotionTest,
    ::testing::Values(PuzzlePopupCase{"Hints", [](UIManager& ui) { return ui.buttons[0]->Owner(); },
                                      [](UIManager& ui) { return ui.hintsPanel.Get(); }},
                      PuzzlePopupCase{"EarnCoins", [](UIManager& ui) { return ui.earnCoins->Owner(); },
                                      [](UIManager& ui) { return ui.earnCoinsPanel.Get(); }}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

}  // namespace
}  // namespace game
