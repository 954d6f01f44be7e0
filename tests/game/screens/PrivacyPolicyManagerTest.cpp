/*
 * Runs the consent scene in a headless harness and checks what launching, accepting, viewing the
 * policy and changing language do to the active scene, the stored PRIVACYPPSKEY and the addresses
 * given to the URL opener. The fixture replaces the process-wide opener with one that records into
 * a vector and makes the network look unreachable, so nothing leaves the test. A stored 0 sends a
 * launch on to the loader, while 1 or a missing key shows the panel, so tests that need a state
 * write it before LoadScene. The page-choosing function is also checked on its own, from a table
 * of settings and languages.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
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
  // Members are built before this body runs, so the harness already exists when the settings are
  // loaded and the two overrides are put in place.
  PrivacyPolicyTest() {
    GameSettings::Load(GameSettings::DefaultPath());
    // The opener answers true, which counts as a page that opened. A test that needs a failure
    // installs its own opener over this one.
    engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  }
  // Both overrides are global and would outlast the test. The opener also captures this, so it has
  // to go before the vector it writes to is destroyed; a destructor body runs ahead of the
  // members' destruction.
  ~PrivacyPolicyTest() override {
    engine::SetUrlOpener({});
    engine::Reachability::SetOverride(std::nullopt);
  }

  std::string Scene() { return harness.Engine().ActiveScene().Name(); }
  // Gives null both when the path leads nowhere and when the object there has no Button. Callers
  // that press the result directly rely on the path being right.
  engine::Button* ButtonAt(const std::string& path) {
    engine::Object* object = harness.Find(path);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }

  // The addresses handed to the opener, in call order, recorded whether or not the opener then
  // reports success.
  std::vector<std::string> opened;
  // Static, because it runs while the fixture is still being built and needs none of its members.
  // It registers the game's real scenes, so moves from one scene to the next can be followed by
  // name.
  static headless::HarnessOptions Options() {
    headless::HarnessOptions options;
    options.registerScenes = RegisterGameScenes;
    return options;
  }
  headless::Harness harness{Options()};
};

constexpr const char* kPanel = "Canvas/SafeArea/PrivacyPolicy";

TEST_F(PrivacyPolicyTest, FirstLaunchShowsThePanelAndWaitsForAccept) {
  harness.LoadScene(kPrivacyPolicyScene);
  // Two seconds of frames show that the scene waits for the player and does not move on by itself.
  harness.RunFor(2.0);
  EXPECT_EQ(Scene(), kPrivacyPolicyScene);
  ASSERT_NE(harness.Find(kPanel), nullptr);
  EXPECT_TRUE(harness.Find(kPanel)->ActiveInHierarchy());

  ButtonAt(std::string(kPanel) + "/AcceptPrivacy")->Press();
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(harness.Prefs().GetInt("PRIVACYPPSKEY", -1), 0);
  // Pressed between frames, so the load happens at once.
  EXPECT_EQ(Scene(), kLoaderScene);
}

TEST_F(PrivacyPolicyTest, StoredConsentPassesStraightOnWithoutThePanel) {
  harness.Prefs().SetInt("PRIVACYPPSKEY", 0);
  harness.LoadScene(kPrivacyPolicyScene);
  // The panel is already hidden when LoadScene returns, but the move to the loader is seen only
  // after the next step.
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
  // The three presses come with no frame between them, so presses must not be merged or dropped
  // within a frame.
  for (int i = 0; i < 3; ++i) view->Press();
  harness.Step();
  ASSERT_EQ(opened.size(), 3u);
  // The game's own page: the installed file, or in the browser the page folder's copy.
  const std::string page = engine::ShippedPageAddress("Privacy/english.html");
#ifdef __EMSCRIPTEN__
  ASSERT_EQ(page, "Privacy/english.html");
#else
  ASSERT_TRUE(page.starts_with("file://")) << page;
#endif
  EXPECT_EQ(opened, std::vector<std::string>(3, page));
  // Reading a policy is not accepting it. With the default of 1, a key that was never written also
  // passes, and a stored 0 fails.
  EXPECT_EQ(harness.Prefs().GetInt("PRIVACYPPSKEY", 1), 1);
  EXPECT_EQ(Scene(), kPrivacyPolicyScene);
}

// A policy that cannot be opened says so on the panel, with the address;
// the next press that opens it takes the notice away. Consent is untouched.
TEST_F(PrivacyPolicyTest, APolicyThatCannotOpenSaysSoUntilItOpens) {
  // Captured by reference below, so setting it to true later changes the opener's answer without
  // installing another one.
  bool opens = false;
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
  // The expected notice is built from the address that was really tried, so the check holds
  // whichever form the page address takes on the platform.
  const std::string url = opened[0];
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

// Every language the game offers has its own notice, in that language,
// naming each file the game keeps; the panel opens the player's one.
TEST_F(PrivacyPolicyTest, TheViewButtonOpensTheNoticeInThePlayersLanguage) {
  // Maps the game's language names to the codes expected in each page's html lang attribute. A
  // language added to the settings also needs an entry here, or the loop stops at the contains
  // check.
  const std::map<std::string, std::string> tags = {
      {"english", "en"}, {"deutsch", "de"}, {"francais", "fr"}, {"espanol", "es"}};
  std::vector<std::string> languages;
  // The languages come from the game's own settings instead of a list in the test, so a newly
  // offered language is checked without a change to the loop.
  GameSettings::Read(GameSettings::Section("dataManager"), "Languages", languages);
  ASSERT_FALSE(languages.empty());
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    const std::string relative = "Privacy/" + language + ".html";
    const std::optional<std::string> text =
        engine::FileSystem::ReadAllText(engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), relative));
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(tags.contains(language));
    EXPECT_NE(text->find("<html lang=\"" + tags.at(language) + "\">"), std::string::npos);
    for (const char* kept :
         {"saves.json", "prefs.json", "Riddles.json", "notifications.json", "Shared/", "~/.local/share/quillmere"})
      EXPECT_NE(text->find(kept), std::string::npos) << kept;

    // Emptied on each round so that the one-element comparison below concerns this language alone.
    opened.clear();
    // Written before the scene is loaded, so the panel starts with this language already chosen.
    harness.Prefs().SetString("language", language);
    harness.LoadScene(kPrivacyPolicyScene);
    harness.Step();
    ButtonAt(std::string(kPanel) + "/ViewPrivacyPolicy")->Press();
    harness.Step();
    EXPECT_EQ(opened, std::vector<std::string>{engine::ShippedPageAddress(relative)});
    EXPECT_FALSE(harness.Find(std::string(kPanel) + "/LinkNotice")->ActiveInHierarchy());
  }
}

// One row of the page table: the setting may hold the placeholder {language}, language is the
// stored preference, and page is the exact result expected.
struct PolicyCase {
  std::string setting, language, page;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the row in its
// output, in place of a dump of bytes.
void PrintTo(const PolicyCase& row, std::ostream* out) { *out << row.setting << " in " << row.language; }

class PolicyPageTest : public PrivacyPolicyTest, public ::testing::WithParamInterface<PolicyCase> {};

// A web address is kept; a page under the assets falls back to English
// when the language has none.
TEST_P(PolicyPageTest, TheSettingNamesThePageForTheLanguage) {
  const PolicyCase& row = GetParam();
  harness.Prefs().SetString("language", row.language);
  EXPECT_EQ(PrivacyPolicyManager::PolicyPage(row.setting), row.page);
}

// With "Privacy/{language}.html", "deutsch" gives "Privacy/deutsch.html", while "latin" and "BAD
// name" give the English page. A setting without the placeholder comes back unchanged whatever the
// language is, "Privacy/none.html" included. In a web address the placeholder is filled in too,
// but there is no fall back to English.
INSTANTIATE_TEST_SUITE_P(Settings, PolicyPageTest,
                         ::testing::Values(PolicyCase{"Privacy/{language}.html", "deutsch", "Privacy/deutsch.html"},
                                           PolicyCase{"Privacy/{language}.html", "latin", "Privacy/english.html"},
                                           PolicyCase{"Privacy/{language}.html", "BAD name", "Privacy/english.html"},
                                           PolicyCase{"Privacy/francais.html", "espanol", "Privacy/francais.html"},
                                           PolicyCase{"Privacy/none.html", "deutsch", "Privacy/none.html"},
                                           PolicyCase{"https://quillmere.example.net/{language}/privacy", "espanol",
                                                      "https://quillmere.example.net/espanol/privacy"},
                                           PolicyCase{"https://quillmere.example.net/privacy", "deutsch",
                                                      "https://quillmere.example.net/privacy"}));

// A web address in the setting is opened as it is.
TEST_F(PrivacyPolicyTest, AWebAddressInTheSettingOpensAsItIs) {
  harness.LoadScene(kPrivacyPolicyScene);
  harness.Step();
  auto* manager = harness.Find("Canvas")->GetComponent<PrivacyPolicyManager>();
  ASSERT_NE(manager, nullptr);
  // Changed after the scene has started, so the button has to read the address at the time of the
  // press.
  manager->PrivacyURL = "https://quillmere.example.net/privacy";
  ButtonAt(std::string(kPanel) + "/ViewPrivacyPolicy")->Press();
  // No frame is stepped after the press: the opener is called during the press itself.
  EXPECT_EQ(opened, std::vector<std::string>{"https://quillmere.example.net/privacy"});
}

TEST_F(PrivacyPolicyTest, AskingAgainShowsThePanelEvenAfterConsent) {
  harness.Prefs().SetInt("PRIVACYPPSKEY", 0);
  harness.LoadScene(kPrivacyPolicyScene);
  harness.Step();
  // What the settings screen's privacy button does.
  harness.Prefs().SetInt("PRIVACYPPSKEY", 1);
  // The first load passed straight on to the loader because 0 was stored. This second load reads
  // the 1 written just above and has to stop at the panel.
  harness.LoadScene(kPrivacyPolicyScene);
  harness.Step();
  EXPECT_TRUE(harness.Find(kPanel)->ActiveInHierarchy());
  EXPECT_EQ(Scene(), kPrivacyPolicyScene);
}

TEST_F(PrivacyPolicyTest, TheMusicManagerStartsHereAndTravelsOn) {
  harness.Prefs().SetInt("PRIVACYPPSKEY", 0);
  harness.LoadScene(kPrivacyPolicyScene);
  ASSERT_TRUE(harness.RunUntil([&] { return Scene() == kStartMenuScene; }, 5));
  // Looked up only when the start menu is up, two scene changes after the consent scene was
  // loaded, so an instance that died with an earlier scene would be caught here.
  MusicManager* music = MusicManager::instance.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->soundsBag.size(), 7u);
  EXPECT_FALSE(harness.Log().Contains("There are no sounds available"));
}

}  // namespace
}  // namespace game
