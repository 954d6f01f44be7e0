/*
 * Follows riddle content from the files on disk, through the choice of a language, into the hub's
 * category list. Tests lay out a temporary assets folder and the harness's data folder with
 * Shipped and Data, load a language through the hub, and read back the category names, the files
 * and the log. They cover placing a shipped file, falling back to English, setting damaged copies
 * aside and unlocking by the loaded content. Files and the language preference have to be in place
 * before the first call that creates the hub if they are to shape its start.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "game/data/ContentFiles.h"
#include "game/data/DataManager.h"
#include "game/data/LevelInfo.h"
#include "game/data/PreferenceKeys.h"
#include "support/TempDir.h"

namespace game {
namespace {

using engine::FileSystem;

// Builds content with one category of two levels and one letter, so the category name alone tells
// which file was loaded. Both arguments are pasted in unescaped: a quote or backslash in them
// would break the JSON.
std::string Content(const std::string& category, const std::string& letter) {
  return R"({"randomLetters": [")" + letter + R"("], "tasksData": [{"name": ")" + category +
         R"(", "orderNumber": 1, "Levels": [{"rightAnswer": "Haus"}, {"rightAnswer": "Maus"}]}]})";
}

// A hub over a data folder and an assets folder of the test's own.
class ContentLanguagesTest : public ::testing::Test {
 protected:
  // The harness takes the path of assets, so assets must stay declared before h.
  ContentLanguagesTest() : h(Options(assets.path())) {
    FileSystem::CreateDirectories(FileSystem::Combine(assets.path(), "Resources"));
  }

  static headless::HarnessOptions Options(const std::string& assets) {
    headless::HarnessOptions options;
    options.assetsDir = assets;
    return options;
  }

  // Opening the stream truncates, so a second call with the same name replaces the file.
  void Data(const std::string& file, const std::string& text) const {
    std::ofstream(FileSystem::Combine(h.DataDir(), file), std::ios::binary) << text;
  }
  void Shipped(const std::string& file, const std::string& text) const {
    std::ofstream(FileSystem::Combine(FileSystem::Combine(assets.path(), "Resources"), file), std::ios::binary) << text;
  }

  // Created on first use, not in the constructor, so that a test can write files and preferences
  // first. Later calls return the same hub, so loads within a test follow one another on one
  // object.
  DataManager* Hub() {
    if (!hub) hub = engine::Object::Create("DataManager")->AddComponent<DataManager>();
    return hub;
  }

  // A null levelsData and a list without categories both come back empty; a test that must tell
  // them apart checks levelsData itself.
  std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    if (Hub()->levelsData)
      for (const TasksDictionary& category : *Hub()->levelsData) names.push_back(category.name);
    return names;
  }

  // Counts log lines, not occurrences: a line that holds the part twice adds one.
  int Lines(std::string_view part) const {
    int n = 0;
    for (const engine::LogLine& line : h.Log().Lines()) n += line.text.find(part) != std::string::npos;
    return n;
  }

  // Counts every line whose level is not Info, so a warning is enough to fail a test that expects
  // zero.
  int Problems() const {
    int n = 0;
    for (const engine::LogLine& line : h.Log().Lines()) n += line.level != engine::LogLevel::Info;
    return n;
  }

  testsupport::TempDir assets;
  headless::Harness h;
  DataManager* hub = nullptr;
};

TEST_F(ContentLanguagesTest, EachLanguageReadsItsOwnFileAndEnglishKeepsItsName) {
  EXPECT_EQ(content::FileName("english"), "Riddles.json");
  EXPECT_EQ(content::FileName("deutsch"), "Riddles.deutsch.json");
  // A stored value is never a path.
  EXPECT_EQ(content::FileName("../saves"), "Riddles.json");
  EXPECT_EQ(content::FileName(""), "Riddles.json");

  Data("Riddles.json", Content("animals", "e"));
  Data("Riddles.deutsch.json", Content("de-tiere", "ä"));
  Hub()->LoadLocalizedText("deutsch");
  EXPECT_EQ(Loaded(), std::vector<std::string>{"de-tiere"});
  // The letter takes two bytes in UTF-8 but has to arrive as one code point.
  EXPECT_EQ(Hub()->randomLetters, std::vector<char32_t>{U'ä'});
  Hub()->LoadLocalizedText("english");
  EXPECT_EQ(Loaded(), std::vector<std::string>{"animals"});
  EXPECT_EQ(Problems(), 0);
}

TEST_F(ContentLanguagesTest, ALanguageChosenTheFirstTimeGetsItsShippedFilePlaced) {
  Data("Riddles.json", Content("animals", "e"));
  Shipped("Riddles.francais.json", Content("fr-animaux", "é"));
  Hub()->LoadLocalizedText("francais");
  EXPECT_EQ(Loaded(), std::vector<std::string>{"fr-animaux"});
  EXPECT_EQ(FileSystem::ReadAllText(FileSystem::Combine(h.DataDir(), "Riddles.francais.json")),
            Content("fr-animaux", "é"));
}

TEST_F(ContentLanguagesTest, AFileThatCannotBeUsedFallsBackToEnglishNeverToNothing) {
  Data("Riddles.json", Content("animals", "e"));
  // The first pass has no Spanish file at all, the second has one that does not parse.
  for (const std::optional<std::string>& cached :
       {std::optional<std::string>(), std::optional<std::string>("{ nope")}) {
    SCOPED_TRACE(cached ? "damaged" : "missing, nothing shipped");
    if (cached) Data("Riddles.espanol.json", *cached);
    Hub()->LoadLocalizedText("espanol");
    EXPECT_EQ(Loaded(), std::vector<std::string>{"animals"});
  }
  // The log is not cleared between the passes, so two means one fallback message from each; the
  // damage message below comes from the second pass alone.
  EXPECT_EQ(Lines("playing the English riddles"), 2);
  // The damaged copy is kept aside for a look later.
  EXPECT_EQ(Lines("The cached Riddles.espanol.json is damaged"), 1);
}

// The game never writes a blank file or one without categories, so in the
// data folder it is damage: kept aside, and the shipped copy plays.
TEST_F(ContentLanguagesTest, ABlankOrEmptyDataFileIsSetAsideForTheShippedCopy) {
  // English content is present as well, so a fallback to it would show up as animals instead of
  // de-tiere.
  Data("Riddles.json", Content("animals", "e"));
  Shipped("Riddles.deutsch.json", Content("de-tiere", "ä"));
  engine::PreferenceStore::Current().SetString(kLanguageKey, "deutsch");
  // No bytes, only white space, and valid JSON with an empty category list: all three must be
  // reported as holding no puzzles.
  for (const char* cached : {"", " \n\t ", R"({"randomLetters": ["a"], "tasksData": []})"}) {
    SCOPED_TRACE(cached);
    Data("Riddles.deutsch.json", cached);
    // Cleared in each pass so that the count of one below belongs to this text. In the first pass
    // the hub is created after this line, so what its start logs is counted too.
    h.Log().Clear();
    Hub()->LoadLocalizedText("deutsch");
    EXPECT_EQ(Loaded(), std::vector<std::string>{"de-tiere"});
    EXPECT_EQ(Lines("The cached Riddles.deutsch.json is damaged (it holds no puzzles); kept it as "
                    "Riddles.deutsch.json.corrupt-"),
              1);
  }
}

// What the game ships is what it plays, however little: only shipped
// content without categories gives the empty list, without an error.
TEST_F(ContentLanguagesTest, ShippedContentWithoutCategoriesIsNoCategoriesAndNoError) {
  // With English content at hand, a wrong fallback would list animals instead of nothing.
  Data("Riddles.json", Content("animals", "e"));
  for (const char* shipped : {"", R"({"randomLetters": ["a"], "tasksData": []})"}) {
    SCOPED_TRACE(shipped);
    Shipped("Riddles.deutsch.json", shipped);
    Data("Riddles.deutsch.json", shipped);
    // The data file equals the shipped one, so the same empty list that counts as damage in the
    // test above is accepted and left unchanged here.
    EXPECT_TRUE(content::EnsureUsable("deutsch"));
    EXPECT_EQ(FileSystem::ReadAllText(FileSystem::Combine(h.DataDir(), "Riddles.deutsch.json")), shipped);
  }
  // Set before Loaded creates the hub, with no explicit load afterwards. The file it then reads is
  // the one from the last pass, with an empty tasksData.
  engine::PreferenceStore::Current().SetString(kLanguageKey, "deutsch");
  EXPECT_TRUE(Loaded().empty()) << "the hub starts in the chosen language";
  // Loaded is also empty when nothing was loaded, so this tells an empty list from a missing one.
  ASSERT_TRUE(Hub()->levelsData);
  EXPECT_EQ(Problems(), 0);
}

// Progress of other languages stays in the save file and counts for nothing here.
TEST_F(ContentLanguagesTest, TheUnlockingRuleCountsOnlyCategoriesOfTheLoadedContent) {
  Data("Riddles.deutsch.json", Content("de-tiere", "ä"));
  Hub()->LoadLocalizedText("deutsch");
  Hub()->InitializeSaveData();
  auto english = std::make_shared<LevelInfo>("animals");
  english->currentLevel = 7;
  Hub()->saveInstance->SetDirectoryState(english);
  Hub()->unlockedAtStart = 1;
  // The English progress of 7 neither adds animals to the list nor takes the one starting place
  // from de-tiere.
  EXPECT_EQ(Hub()->GetUnlockedDirs(), std::vector<std::string>{"de-tiere"});
  EXPECT_EQ(Hub()->saveInstance->GetDirectoryState("animals")->currentLevel, 7);
}

}  // namespace
}  // namespace game
