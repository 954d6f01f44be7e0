/*
 * Opens the start menu's settings popup, presses its rows and checks that label, picture and
 * stored preference agree with what the row governs, such as muting, vibration, text size, motion,
 * theme or consent. The Settings helper owns the menu screen and turns short row names into full
 * paths, so a test reads as open, press, compare. Tests that need a starting state write the
 * preferences or backend values before Open. Where a row changes engine or audio state, that state
 * is read as well, so a row that only changes its label fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Motion.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PreferenceKeys.h"
#include "game/screens/MenuScreen.h"
#include "game/screens/SettingController.h"
#include "game/screens/widgets/Theme.h"

namespace game {
namespace {

using menutest::MenuScreen;

// Ends in a slash so that a row's name can be appended directly.
constexpr const char* kRows = "Canvas/SettingsPopup/Card/Rows/";

struct Settings {
  explicit Settings(bool vibrationEffects = true) : menu({{"cat", 2}}) {
    // Set after the menu is built but before the popup opens, which is early enough for the
    // VibrateButton row to be shown or hidden by it.
    menu.vibration.hasPredefinedEffects = vibrationEffects;
  }
  void Open() {
    menu.Tap("Canvas/SafeArea/TopBar/SettingsButton");
    menu.harness.Step();
  }
  void Press(const std::string& row) { menu.Tap(kRows + row); }
  std::string Label(const std::string& row) const { return MenuScreen::Text(menu.Find(kRows + row), "Text"); }
  // Finds the picture by its index among the row's children, not by name, so changing the order of
  // children in a row breaks this helper.
  std::string Picture(const std::string& row) const {
    return menu.Find(kRows + row)->Child(1)->GetComponent<engine::Image>()->sprite;
  }
  // A missing key reads as 1, which means on for the switches and not yet accepted for the consent
  // key. A test that must tell missing from stored reads the preference with another default.
  int Pref(const char* key) { return menu.harness.Prefs().GetInt(key, 1); }

  MenuScreen menu;
};

TEST(SettingControllerTest, AFreshStoreShowsEverythingOn) {
  Settings settings;
  settings.Open();
  EXPECT_EQ(settings.Label("SoundButton"), "SOUND ON");
  EXPECT_EQ(settings.Picture("SoundButton"), "UI/sound_on");
  EXPECT_EQ(settings.Label("VibrateButton"), "VIBRATE ON");
  EXPECT_EQ(settings.Picture("VibrateButton"), "UI/vibrate_on");
  EXPECT_EQ(settings.Label("TapticButton"), "TAPTIC ON");
  EXPECT_TRUE(settings.menu.Find(std::string(kRows) + "VibrateButton")->ActiveSelf());
  // The taptic row has its text set like the others but is itself inactive, so the label check
  // above passes for a row the player does not see.
  EXPECT_FALSE(settings.menu.Find(std::string(kRows) + "TapticButton")->ActiveSelf());
}

// The comfort switches start off, say their state, keep it under their own
// preference keys and put it to work at once.
struct ComfortCase {
  const char* row;
  const char* key;
  std::vector<std::string> labels;    // before any press, then after each
  std::vector<std::string> pictures;  // the same
  // Reads the engine's own state, not the row, to show that the switch took effect.
  std::function<bool()> applied;
};

TEST(SettingControllerTest, TheComfortSwitchesTurnOnAndOffAtOnce) {
  const ComfortCase cases[] = {
      {"TextSizeButton",
       kLargeTextKey,
       {"LARGE TEXT OFF", "LARGE TEXT ON", "LARGE TEXT OFF"},
       {"UI/text_normal", "UI/text_large", "UI/text_normal"},
       [] { return engine::Text::readerScale > 1; }},
      {"MotionButton",
       kReduceMotionKey,
       {"REDUCE MOTION OFF", "REDUCE MOTION ON", "REDUCE MOTION OFF"},
       {"UI/motion_full", "UI/motion_reduced", "UI/motion_full"},
       [] { return engine::Motion::reduced; }},
  };
  for (const ComfortCase& c : cases) {
    SCOPED_TRACE(c.row);
    // A new menu for each case, so the presses of one switch cannot colour the labels or
    // preferences of the next.
    Settings settings;
    settings.Open();
    for (size_t i = 0; i < c.labels.size(); ++i) {
      if (i > 0) settings.Press(c.row);
      EXPECT_EQ(settings.Label(c.row), c.labels[i]);
      EXPECT_EQ(settings.Picture(c.row), c.pictures[i]);
      // Index 0 is the state before any press: the key is unwritten, so the default -1 comes back.
      // Index 1 follows the first press, which is on and stores 1; index 2 follows the second,
      // which is off and stores 0.
      const bool on = i % 2 == 1;
      EXPECT_EQ(settings.menu.harness.Prefs().GetInt(c.key, -1), i == 0 ? -1 : (on ? 1 : 0));
      EXPECT_EQ(c.applied(), on);
    }
  }
}

// The theme goes light, dark, as the system asks, and round again; the
// menu is built anew in the colours the choice gives.
TEST(SettingControllerTest, TheThemeRowCyclesAndTheMenuIsBuiltInItsColours) {
  Settings settings;
  // The system asks for dark so that the automatic theme can be told from the light one; with a
  // light system both would give the same paper.
  settings.menu.harness.Backend().SetPrefersDarkColours(true);
  settings.Open();
  // Finds the background again on every call, because a theme change replaces the menu and a
  // pointer kept from before would be stale.
  auto paper = [&] { return settings.menu.Find("Canvas/Background")->GetComponent<engine::Image>()->color; };
  EXPECT_EQ(settings.Label("ThemeButton"), "THEME LIGHT");
  EXPECT_EQ(paper(), theme::kLight.paper);
  // The menu starts light, so the three presses store 1, 2 and 0 and end where the cycle began.
  const struct {
    const char* label;
    int stored;
    engine::Color paper;
  } steps[] = {{"THEME DARK", 1, theme::kDark.paper},
               {"THEME AUTO", 2, theme::kDark.paper},  // the system asks for dark
               {"THEME LIGHT", 0, theme::kLight.paper}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    if (!settings.menu.Find(std::string(kRows) + "ThemeButton")) settings.Open();  // the menu was built anew
    settings.Press("ThemeButton");
    settings.menu.harness.Step(2);
    EXPECT_EQ(settings.menu.harness.Prefs().GetInt(kThemeKey, -1), step.stored);
    EXPECT_EQ(paper(), step.paper);
    // The row can exist inside a popup that is closed, so the question is whether it is active in
    // the hierarchy, not whether it is found. Open is tapped only when needed.
    if (!settings.menu.Find(std::string(kRows) + "ThemeButton")->ActiveInHierarchy()) settings.Open();
    EXPECT_EQ(settings.Label("ThemeButton"), step.label);
  }
}

// The two lists run in step: entry i of labels and of stored describes the state after press i +
// 1.
struct SoundCase {
  const char* name;
  int music, sounds;                // stored before the presses
  std::vector<std::string> labels;  // after each press
  std::vector<int> stored;          // "Music" and "Sounds" after each press (the same)
};

class SoundSwitchTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundSwitchTest, OneSwitchGovernsMusicAndEffects) {
  const SoundCase& c = GetParam();
  Settings settings;
  settings.menu.harness.Prefs().SetInt("Music", c.music);
  settings.menu.harness.Prefs().SetInt("Sounds", c.sounds);
  settings.Open();
  for (size_t i = 0; i < c.labels.size(); ++i) {
    settings.Press("SoundButton");
    EXPECT_EQ(settings.Label("SoundButton"), c.labels[i]) << "press " << i;
    EXPECT_EQ(settings.Pref("Music"), c.stored[i]);
    EXPECT_EQ(settings.Pref("Sounds"), c.stored[i]);
    // The players are muted exactly when 0 is stored, so the preference and the audible state
    // cannot drift apart unnoticed.
    EXPECT_EQ(settings.menu.musicPlayer->Mute(), c.stored[i] == 0);
    EXPECT_EQ(settings.menu.sounds.effects->Mute(), c.stored[i] == 0);
  }
}

// The switch counts as on if either preference is on. With music 0 and sounds 1 the first press
// therefore turns both off, and the second turns both on. Only when both start at 0 does the first
// press turn them on.
INSTANTIATE_TEST_SUITE_P(Presses, SoundSwitchTest,
                         ::testing::Values(SoundCase{"bothOn", 1, 1, {"SOUND OFF", "SOUND ON"}, {0, 1}},
                                           SoundCase{"musicOffEffectsOn", 0, 1, {"SOUND OFF", "SOUND ON"}, {0, 1}},
                                           SoundCase{"bothOff", 0, 0, {"SOUND ON", "SOUND OFF"}, {1, 0}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(SettingControllerTest, VibrationSwitchConfirmsWhenSwitchedOn) {
  Settings settings;
  settings.Open();
  settings.Press("VibrateButton");
  EXPECT_EQ(settings.Label("VibrateButton"), "VIBRATE OFF");
  EXPECT_EQ(settings.Picture("VibrateButton"), "UI/vibrate_off");
  EXPECT_EQ(settings.Pref("VIBRATEPPSKEY"), 0);
  // Switching off must not vibrate, so the list is still empty here and the single effect found
  // further down belongs to switching on.
  EXPECT_TRUE(settings.menu.vibration.effects.empty());
  settings.Press("VibrateButton");
  EXPECT_EQ(settings.Label("VibrateButton"), "VIBRATE ON");
  EXPECT_EQ(settings.menu.vibration.effects, std::vector<int>{3});
  EXPECT_EQ(settings.menu.SoundCount("blup"), 3) << "the gear and the two presses";
}

TEST(SettingControllerTest, NoVibrationRowWithoutPredefinedEffects) {
  Settings settings(false);
  settings.Open();
  EXPECT_FALSE(settings.menu.Find(std::string(kRows) + "VibrateButton")->ActiveSelf());
  EXPECT_TRUE(settings.menu.Find(std::string(kRows) + "SoundButton")->ActiveSelf());
}

TEST(SettingControllerTest, PrivacyWithdrawsConsentMutesTheMusicAndReopensConsent) {
  Settings settings;
  settings.menu.harness.Prefs().SetInt("PRIVACYPPSKEY", 0);
  settings.Open();
  // Held through a Ref because the scene change below may destroy the audio source. Get then gives
  // null, where a raw pointer would dangle.
  const engine::Ref<engine::AudioSource> music(settings.menu.musicPlayer);
  settings.Press("PrivacyButton");
  // Checked before any further step, so the muting has to be done by the time the tap returns and
  // cannot wait for the consent scene.
  EXPECT_TRUE(music.Get()->Mute());
  settings.menu.harness.Step();
  EXPECT_EQ(settings.Pref("PRIVACYPPSKEY"), 1);
  // Muted, and so released by the consent scene's own manager once it starts.
  EXPECT_TRUE(!music.Get() || music.Get()->Mute());
  EXPECT_EQ(settings.menu.harness.Engine().ActiveScene().Name(), "PrivacyPolicy");
}

}  // namespace
}  // namespace game
