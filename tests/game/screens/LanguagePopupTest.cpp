/*
 * Opens the language popup over the start menu, presses its buttons and checks what a choice does
 * to the stored preference, the save file and the scene. A new choice stores the language's key,
 * clears the hint counts, writes saves.json and loads the menu again, while choosing the stored
 * language just closes the popup. When files must be downloaded first, all of this waits for the
 * answer. A reload puts a new popup at the same path, so tests hold a Ref to the old one, which
 * turns null once that object is gone, to tell a reload from a close.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "game/data/PreferenceKeys.h"
#include "game/screens/LanguagePopup.h"
#include "game/screens/MenuScreen.h"
#include "platform/Services.h"
#include "platform/languages/FakeLanguageFiles.h"
#include "support/TempDir.h"

namespace game {
namespace {

using menutest::MenuScreen;

constexpr const char* kPopup = "Canvas/LanguagePopup";

// The list must be in the hub before the press, since the popup makes its buttons from it. The
// extra frame comes on top of the one Tap runs.
void Open(MenuScreen& menu, std::vector<std::string> languages) {
  menu.hub->Languages = std::move(languages);
  menu.Tap("Canvas/SafeArea/TopBar/LanguageButton");
  menu.harness.Step();
}

engine::Object* Button(MenuScreen& menu, size_t i) { return menu.Find(std::string(kPopup) + "/Card/Field")->Child(i); }
// Button 0 has no index in its path, the later ones do: 3 gives LanguageButton[3].
std::string ButtonPath(size_t i) {
  return std::string(kPopup) + "/Card/Field/LanguageButton" + (i ? "[" + std::to_string(i) + "]" : std::string());
}

TEST(LanguagePopupTest, OneButtonPerLanguageWithItsIcon) {
  MenuScreen menu({{"cat", 3}});
  // The last two get no icon: none exists for klingon, and ../english must not lead out of the
  // Languages folder. No preference is stored, so english counts as the language being played.
  Open(menu, {"english", "deutsch", "klingon", "../english"});
  ASSERT_EQ(menu.Find(std::string(kPopup) + "/Card/Field")->ChildCount(), 4u);
  EXPECT_EQ(MenuScreen::Text(Button(menu, 0), "Text"), "ENGLISH");
  EXPECT_EQ(MenuScreen::Text(Button(menu, 3), "Text"), "../ENGLISH");
  EXPECT_EQ(Button(menu, 0)->GetComponent<engine::Image>()->sprite, "Languages/english");
  EXPECT_EQ(Button(menu, 1)->GetComponent<engine::Image>()->sprite, "Languages/deutsch");
  // Without an icon the button keeps the template's picture and still works.
  EXPECT_EQ(Button(menu, 2)->GetComponent<engine::Image>()->sprite, "UI/language");
  EXPECT_EQ(Button(menu, 3)->GetComponent<engine::Image>()->sprite, "UI/language");
  EXPECT_EQ(menu.harness.Log().Count("There is no \"klingon\" sprite in Resources folder"), 1);
  EXPECT_EQ(menu.harness.Log().Count("There is no \"../english\" sprite in Resources folder"), 1);
  // The language being played is marked, and only it.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Button(menu, i)->FindChild("Chosen")->ActiveSelf(), i == 0) << i;
}

// Each language by its own name, whatever language is played; the stored
// value stays the key.
TEST(LanguagePopupTest, EachLanguageReadsInItsOwnName) {
  for (const char* playing : {"english", "francais"}) {
    SCOPED_TRACE(playing);
    // A new menu for each round, with the preference set before the popup opens, so that the
    // labels are read under both languages.
    MenuScreen menu({{"cat", 3}});
    menu.harness.Prefs().SetString(kLanguageKey, playing);
    Open(menu, {"english", "deutsch", "francais", "espanol"});
    // The capitals include Ç and Ñ, so turning a name to upper case has to work beyond ASCII.
    const std::vector<std::string> labels{"ENGLISH", "DEUTSCH", "FRANÇAIS", "ESPAÑOL"};
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(MenuScreen::Text(Button(menu, i), "Text"), labels[i]) << i;
    menu.Tap(ButtonPath(3));
    EXPECT_EQ(menu.harness.Prefs().GetString(kLanguageKey), "espanol");
  }
}

// A table not at hand yet (the page downloads it when chosen) still names
// its language; an installed table's own name wins; no name reads as the key.
TEST(LanguagePopupTest, ANameComesFromTheInstalledTableElseFromTheBuild) {
  testsupport::TempDir assets;
  const std::string folder = engine::FileSystem::Combine(assets.path(), "Resources/Strings");
  engine::FileSystem::CreateDirectories(folder);
  // Each temporary stream closes at the end of its statement, so the files are complete before
  // OwnName reads them.
  std::ofstream(engine::FileSystem::Combine(folder, "deutsch.json")) << R"({"language.name": "Hochdeutsch"})";
  std::ofstream(engine::FileSystem::Combine(folder, "espanol.json")) << R"({"language.name": ""})";
  std::ofstream(engine::FileSystem::Combine(folder, "klingon.json")) << R"({"menu.play": "X"})";
  engine::FileSystem::SetAssetsPath(assets.path());
  struct Case {
    const char* language;
    const char* name;
  };
  // Hochdeutsch differs from the usual name, which shows that the installed table was read. The
  // name in the espanol table is empty, and francais and english have no table here, so these
  // three take the build's name. klingon has a table without a name and ends as its key.
  for (const Case& c : std::vector<Case>{{"deutsch", "Hochdeutsch"},
                                         {"francais", "Français"},
                                         {"espanol", "Español"},
                                         {"english", "English"},
                                         {"klingon", "klingon"},
                                         {"../deutsch", "../deutsch"}})
    EXPECT_EQ(LanguagePopup::OwnName(c.language), c.name) << c.language;
  // The temporary folder goes away with the test, so the assets path must not keep pointing to it.
  engine::FileSystem::SetAssetsPath("");
}

TEST(LanguagePopupTest, AChangeKeepsLevelsAndCoinsClearsHintCountsAndWritesTheSave) {
  MenuScreen menu({{"cat", 5}, {"dog", 5}});
  // The test keeps its own shared pointer to the record, so it can see the change made in place:
  // lettersOppened goes from 3 to 0 while currentLevel stays 4.
  auto record = std::make_shared<LevelInfo>("cat");
  record->currentLevel = 4;
  record->lettersOppened = 3;
  menu.hub->SaveInstance()->SetDirectoryState(record);
  menu.hub->Ledger().Set(321);
  Open(menu, {"english", "deutsch"});

  menu.Tap(ButtonPath(1));
  EXPECT_EQ(menu.harness.Prefs().GetString("language"), "deutsch");
  EXPECT_EQ(menu.SoundCount("delete"), 1);
  const auto saved = engine::FileSystem::ReadAllText(engine::FileSystem::Combine(menu.harness.DataDir(), "saves.json"));
  ASSERT_TRUE(saved.has_value());
  const nlohmann::json file = nlohmann::json::parse(*saved);
  // dump() writes no blanks after colons, so this search works however the file itself is laid
  // out.
  EXPECT_EQ(file.dump().find("\"lettersOppened\":3"), std::string::npos) << file.dump();
  EXPECT_NE(file.dump().find("321"), std::string::npos) << file.dump();
  EXPECT_EQ(record->currentLevel, 4);
  EXPECT_EQ(record->lettersOppened, 0);
  EXPECT_EQ(menu.hub->GetCoinsCount(), 321);

  // The scene was built again: the popup is closed and the hub the same.
  menu.harness.Step();
  EXPECT_EQ(menu.harness.Engine().ActiveScene().Name(), "StartMenu");
  EXPECT_FALSE(menu.Find(kPopup)->ActiveSelf());
  EXPECT_EQ(DataManager::Instance(), menu.hub);
}

TEST(LanguagePopupTest, TheDefaultLanguageCountsAsAChangeOnlyTheFirstTime) {
  MenuScreen menu({{"cat", 2}});
  // Nothing is stored yet, so english is only the fallback. Choosing it still stores the key,
  // writes the save and reloads.
  Open(menu, {"english"});
  const engine::Ref<engine::Object> first(menu.Find(kPopup));
  menu.Tap(ButtonPath(0));
  menu.harness.Step();
  EXPECT_EQ(menu.harness.Prefs().GetString("language"), "english");
  EXPECT_EQ(first.Get(), nullptr) << "the scene was reloaded";
  EXPECT_TRUE(engine::FileSystem::Exists(engine::FileSystem::Combine(menu.harness.DataDir(), "saves.json")));

  // Now english is stored, so the same press only closes the popup.
  Open(menu, {"english"});
  const engine::Ref<engine::Object> second(menu.Find(kPopup));
  ASSERT_TRUE(second.Get()->ActiveSelf());
  menu.Tap(ButtonPath(0));
  // A quarter of a second instead of one frame gives the popup time to close.
  menu.harness.RunFor(0.25);
  ASSERT_NE(second.Get(), nullptr) << "no reload";
  EXPECT_FALSE(second.Get()->ActiveSelf());
}

TEST(LanguagePopupTest, TheBackKeyClosesWithoutAChange) {
  MenuScreen menu({{"cat", 2}});
  Open(menu, {"english", "deutsch"});
  ASSERT_TRUE(menu.Find(kPopup)->ActiveSelf());
  engine::Input::QueueKeyDown("Escape");
  menu.harness.RunFor(0.25);
  EXPECT_FALSE(menu.Find(kPopup)->ActiveSelf());
  // The fallback value comes back only if the key was never stored, which is stricter than finding
  // the old language.
  EXPECT_EQ(menu.harness.Prefs().GetString("language", "unset"), "unset");
}

// Language files that wait for the test's answer, installed for one test.
struct InstalledLanguageFiles : platform::FakeLanguageFiles {
  // Declare it before the MenuScreen: it is then in place when the menu loads, and it is destroyed
  // after the menu.
  InstalledLanguageFiles() { platform::Services::SetLanguageFiles(this); }
  ~InstalledLanguageFiles() override { platform::Services::SetLanguageFiles(nullptr); }
};

// A language whose files must be downloaded first changes only once they
// are at hand; a download that fails changes nothing and says why.
TEST(LanguagePopupTest, ALanguageToDownloadChangesOnlyOnceItsFilesAreThere) {
  InstalledLanguageFiles files;
  MenuScreen menu({{"cat", 3}});
  auto record = std::make_shared<LevelInfo>("cat");
  record->lettersOppened = 2;
  menu.hub->SaveInstance()->SetDirectoryState(record);
  Open(menu, {"english", "deutsch", "francais"});
  const auto notice = [&menu] { return MenuScreen::Text(menu.Find(std::string(kPopup) + "/Card"), "Notice"); };

  menu.Tap(ButtonPath(1));
  ASSERT_EQ(files.asked, std::vector<std::string>{"deutsch"});
  menu.Tap(ButtonPath(2));  // waits for the first: one change at a time
  EXPECT_EQ(files.asked.size(), 1u);
  EXPECT_EQ(notice(), "Downloading the language…");

  // A failed answer also frees the popup for another choice: the next press on the same button
  // asks a second time.
  files.Answer(false);
  menu.harness.Step();
  EXPECT_EQ(menu.harness.Prefs().GetString("language", "unset"), "unset");
  EXPECT_EQ(record->lettersOppened, 2);
  // No save file exists, so the failed change stopped before anything was written.
  EXPECT_FALSE(engine::FileSystem::Exists(engine::FileSystem::Combine(menu.harness.DataDir(), "saves.json")));
  EXPECT_TRUE(menu.Find(kPopup)->ActiveSelf());
  EXPECT_EQ(notice(), "A connection is needed to download this language.");

  const engine::Ref<engine::Object> popup(menu.Find(kPopup));
  menu.Tap(ButtonPath(1));
  ASSERT_EQ(files.asked.size(), 2u);
  files.Answer(true);
  // Read without a step in between: the change is made within Answer, and the reload is looked for
  // after the next frame.
  EXPECT_EQ(menu.harness.Prefs().GetString("language"), "deutsch");
  EXPECT_EQ(record->lettersOppened, 0);
  menu.harness.Step();
  EXPECT_EQ(popup.Get(), nullptr) << "the scene was reloaded";
}

// The popup gone before the answer (the player left the menu) changes nothing.
TEST(LanguagePopupTest, AnAnswerAfterThePopupIsGoneChangesNothing) {
  InstalledLanguageFiles files;
  MenuScreen menu({{"cat", 3}});
  Open(menu, {"english", "deutsch"});
  menu.Tap(ButtonPath(1));
  // Loading the scene again destroys the popup that asked while its request is still open, so the
  // answer below arrives with nobody waiting for it.
  menu.harness.Engine().LoadScene("StartMenu");
  menu.harness.Step();
  files.Answer(true);
  EXPECT_EQ(menu.harness.Prefs().GetString("language", "unset"), "unset");
}

}  // namespace
}  // namespace game
