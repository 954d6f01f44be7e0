/*
 * Runs the consent scene with the game's real scenes and follows it to the loader and the start
 * menu. The fixture loads the game settings, replaces the URL opener with one that records
 * addresses, and reports no network. Tests set the stored consent before loading the scene, press
 * the panel's buttons directly, and then read the active scene, the preference and the recorded
 * addresses. In the preference 0 means consent was given and 1 means the panel must be shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"
#include "game/data/MusicManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/PrivacyPolicyManager.h"

namespace game {
namespace {

class PrivacyPolicyTest : public ::testing::Test {
 protected:
  PrivacyPolicyTest() {
    GameSettings::Load(GameSettings::DefaultPath());
    // The opener holds a pointer to this fixture and is installed globally, so the destructor has
    // to take it out again. Returning true reports that the address was opened.
    engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // With no network the loader has nothing to wait for, so tests that run past it reach the
    // start menu within a few simulated seconds.
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  }
  ~PrivacyPolicyTest() override {
    engine::SetUrlOpener({});
    engine::Reachability::SetOverride(std::nullopt);
  }

  std::string Scene() { return harness.Engine().ActiveScene().Name(); }
  engine::Button* ButtonAt(const std::string& path) {
    engine::Object* object = harness.Find(path);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }

  std::vector<std::string> opened;
  static headless::HarnessOptions Options() {
    headless::HarnessOptions options;
    options.registerScenes = RegisterGameScenes;
    return options;
  }
  // Declared last, so it is destroyed first, while the list of opened addresses still exists.
  headless::Harness harness{Options()};
};

constexpr const char* kPanel = "Canvas/SafeArea/PrivacyPolicy";

TEST_F(PrivacyPolicyTest, FirstLaunchShowsThePanelAndWaitsForAccept) {
  harness.LoadScene(kPrivacyPolicyScene);
  harness.RunFor(2.0);
  EXPECT_EQ(Scene(), kPrivacyPolicyScene);
  ASSERT_NE(harness.Find(kPanel), nullptr);
  EXPECT_TRUE(harness.Find(kPanel)->ActiveInHierarchy());

  ButtonAt(std::string(kPanel) + "/AcceptPrivacy")->Press();
  // The default of -1 shows that pressing accept really wrote 0; a missing key would fail here.
  EXPECT_EQ(harness.Prefs().GetInt("PRIVACYPPSKEY", -1), 0);
  // Pressed between frames, so the load happens at once.
  EXPECT_EQ(Scene(), kLoaderScene);
}

TEST_F(PrivacyPolicyTest, StoredConsentPassesStraightOnWithoutThePanel) {
  harness.Prefs().SetInt("PRIVACYPPSKEY", 0);
  harness.LoadScene(kPrivacyPolicyScene);
  // Checked before the first frame: the panel must be hidden as soon as the scene is loaded, while
  // the move to the loader comes with the next step.
  EXPECT_FALSE(harness.Find(kPanel)->ActiveInHierarchy());
  harness.Step();
  EXPECT_EQ(Scene(), kLoaderScene);
  // Without a network the loader goes on to the start menu with the content it has.
  EXPECT_TRUE(harness.RunUntil([&] { return Scene() == kStartMenuScene; }, 5));
}

TEST_F(PrivacyPolicyTest, EachViewPressOpensThePolicyOnceAndKeepsTheScene) {
  harness.LoadScene(kPrivacyPolicyScene);
  harness.Step();
  engine::Button* view = ButtonAt(std::string(kPanel) + "/ViewPrivacyPolicy");
  ASSERT_NE(view, nullptr);
  // Three presses with no frame between them must give three openings, so none is merged with
  // another or held back.
  for (int i = 0; i < 3; ++i) view->Press();
  harness.Step();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], GameSettings::Section("privacyPolicy").value("PrivacyURL", ""));
  // Reads 1 both when the key is missing and when it holds 1, so this proves only that viewing the
  // policy did not count as consent.
  EXPECT_EQ(harness.Prefs().GetInt("PRIVACYPPSKEY", 1), 1);
  EXPECT_EQ(Scene(), kPrivacyPolicyScene);
}

// A policy that cannot be opened says so on the panel, with the address;
// the next press that opens it takes the notice away. Consent is untouched.
TEST_F(PrivacyPolicyTest, APolicyThatCannotOpenSaysSoUntilItOpens) {
  bool opens = false;
  // Takes the place of the fixture's opener for this test. The flag is read at each press, so
  // turning it to true further down changes what the next press reports.
  engine::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return opens;
  });
  harness.LoadScene(kPrivacyPolicyScene);
  harness.Step();
  engine::Object* notice = harness.Find(std::string(kPanel) + "/LinkNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->ActiveInHierarchy());

  ButtonAt(std::string(kPanel) + "/ViewPrivacyPolicy")->Press();
  harness.Step();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(notice->ActiveInHierarchy());
  const std::string url = GameSettings::Section("privacyPolicy").value("PrivacyURL", "");
  EXPECT_EQ(notice->GetComponent<engine::Text>()->text,
            "The privacy policy could not be opened here. You can read it at " + url);
  EXPECT_EQ(Scene(), kPrivacyPolicyScene);
  EXPECT_EQ(harness.Prefs().GetInt("PRIVACYPPSKEY", 1), 1);

  opens = true;
  ButtonAt(std::string(kPanel) + "/ViewPrivacyPolicy")->Press();
  harness.Step();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_FALSE(notice->ActiveInHierarchy());
}

TEST_F(PrivacyPolicyTest, AskingAgainShowsThePanelEvenAfterConsent) {
  harness.Prefs().SetInt("PRIVACYPPSKEY", 0);
  harness.LoadScene(kPrivacyPolicyScene);
  harness.Step();
  // What the settings screen's privacy button does.
  harness.Prefs().SetInt("PRIVACYPPSKEY", 1);
  // The same scene is loaded a second time, so the panel's state has to come from the preference
  // as it is now, not from the earlier pass.
  harness.LoadScene(kPrivacyPolicyScene);
  harness.Step();
  EXPECT_TRUE(harness.Find(kPanel)->ActiveInHierarchy());
  EXPECT_EQ(Scene(), kPrivacyPolicyScene);
}

TEST_F(PrivacyPolicyTest, TheMusicManagerStartsHereAndTravelsOn) {
  harness.Prefs().SetInt("PRIVACYPPSKEY", 0);
  harness.LoadScene(kPrivacyPolicyScene);
  // The run goes from consent through the loader to the start menu, so the manager found
  // afterwards has survived two scene changes.
  ASSERT_TRUE(harness.RunUntil([&] { return Scene() == kStartMenuScene; }, 5));
  MusicManager* music = MusicManager::instance.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->soundsBag.size(), 7u);
  EXPECT_FALSE(harness.Log().Contains("There are no sounds available"));
}

}  // namespace
}  // namespace game
