// The data hub, on a start menu built as the editor would.
//   fixture: the content file, the hub's editor values, StoreLevel
//   creation: content first, then the store; a second hub destroys itself
//   resolution: GetData by saved level, cost, finished and unknown keys,
//     repeated names, reloaded catalogues, TryGetData where GetData throws
//   content faults: one log line each, the store opened all the same
//   saving: the level state's save event, coins written on pause and quit
//   switches: vibration, haptics, privacy; the run-wide reset

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "game/data/DataManager.h"
#include "game/puzzle/LevelManager.h"
#include "platform/Services.h"
#include "platform/vibration/FakeVibration.h"
#include "support/SignalTestAccess.h"

namespace game {
namespace {

using engine::FileSystem;

// Each category serves a different lookup. "animals" has a level with cost 0 and one with its own
// cost and open range, "words" has text outside ASCII, and "dup" appears twice with different
// level counts, so a test can tell which of the two answered. The letter list repeats "a" to show
// that duplicates are kept.
constexpr const char* kContent = R"({
  "tasksData": [
    {"name": "animals", "localizedName": "Animals", "gameType": 0, "orderNumber": 1, "Levels": [
      {"number": 1, "rightAnswer": "cat", "imageText": "It purrs", "cost": 0},
      {"number": 2, "rightAnswer": "big dog", "cost": 7, "openRange": [0, 2]}]},
    {"name": "dup", "localizedName": "First", "orderNumber": 2, "Levels": [
      {"rightAnswer": "one"}]},
    {"name": "words", "localizedName": "Wörter", "orderNumber": 3, "Levels": [
      {"rightAnswer": "Café", "imageText": "Crème"}, {"rightAnswer": "ß"}, {"rightAnswer": "кот", "cost": 3}]},
    {"name": "dup", "localizedName": "Second", "orderNumber": 4, "Levels": [
      {"rightAnswer": "two", "cost": 9}, {"rightAnswer": "three"}]}
  ],
  "randomLetters": ["a", "ß", "é", "ж", "a"]
})";

headless::HarnessOptions WithScenes(std::function<void(engine::Engine&)> registerScenes) {
  headless::HarnessOptions options;
  options.registerScenes = std::move(registerScenes);
  return options;
}

// Keeps the order of the log and drops every other level, so a test can demand an exact list of
// errors, or none at all.
std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
  std::vector<std::string> errors;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  return errors;
}

// Runs a headless engine with two scenes. A test may change the editor values, then calls Start,
// which puts the content on disk, loads the menu and hands back the hub that is in charge.
class DataManagerTest : public ::testing::Test {
 protected:
  // The values the start menu's hub object is given, like an editor would.
  int startCoins = 100;
  // Paid for a level whose own cost is 0, such as "cat" in kContent.
  int defaultWinCoins = 5;
  int hubsBuilt = 0;
  DataManager* lastBuilt = nullptr;

  // The scene callbacks capture the fixture and read its fields when a scene is loaded, not when
  // the harness is built. A value changed before Start, or before a second LoadScene, therefore
  // reaches the hub created by that load.
  headless::Harness h{WithScenes([this](engine::Engine& e) {
    e.RegisterScene("StartMenu", [this] {
      auto* hub = engine::Object::Create("DataManager")->AddComponent<DataManager>();
      hub->startCoins = startCoins;
      hub->defaultWinCoins = defaultWinCoins;
      hub->hintsCost = {30, 20, 10};
      ++hubsBuilt;
      lastBuilt = hub;
    });
    // Has no hub of its own, so a hub found after loading it must have outlived the start menu.
    e.RegisterScene("PuzzlesScene", [] { engine::Object::Create("Grid"); });
  })};

  // The service is given the address of a fixture member, so TearDown has to take it out again
  // before the fixture is destroyed.
  void SetUp() override { platform::Services::SetVibration(&vibration); }
  void TearDown() override { platform::Services::SetVibration(nullptr); }

  std::string ContentPath() const { return FileSystem::Combine(h.DataDir(), "Riddles.json"); }
  std::string SavePath() const { return FileSystem::Combine(h.DataDir(), "saves.json"); }
  // Binary mode keeps the bytes exactly as given, which the invalid UTF-8 case needs. The
  // temporary stream closes at the end of the statement, so the text is on disk before the hub
  // reads it.
  void WriteContent(const std::string& text) const { std::ofstream(ContentPath(), std::ios::binary) << text; }

  // Loads the start menu with `content` in place and returns the live hub.
  DataManager* Start(const std::optional<std::string>& content = kContent) {
    // The file has to be in place before the scene loads, because the hub reads it while starting.
    // With nullopt nothing is written, which leaves the path free for the tests of a missing file
    // or of a folder in its place.
    if (content) WriteContent(*content);
    h.LoadScene("StartMenu");
    h.Step();
    return DataManager::Instance();
  }

  // Puts a record for the category into the open store, replacing one stored earlier under the
  // same key. Levels count from 1, and the value is not checked, so tests can also store 0,
  // negative numbers or a level past the end.
  void StoreLevel(DataManager* hub, const std::string& dir, int level) {
    auto info = std::make_shared<LevelInfo>(dir);
    info->currentLevel = level;
    hub->saveInstance->SetDirectoryState(info);
  }

  platform::FakeVibration vibration;
};

// Checks the state after a first start with no save file: the catalogue is loaded, the store is
// open and the balance equals startCoins.
TEST_F(DataManagerTest, CreationLoadsTheContentThenOpensTheStore) {
  EXPECT_EQ(DataManager::Instance(), nullptr);
  DataManager* hub = Start();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub, lastBuilt);
  ASSERT_TRUE(hub->levelsData);
  EXPECT_EQ(hub->levelsData->size(), 4u);
  // Letters are held as whole code points in file order, so "ß" and "ж" take one entry each and
  // the second "a" stays.
  EXPECT_EQ(hub->randomLetters, (std::vector<char32_t>{U'a', U'ß', U'é', U'ж', U'a'}));
  EXPECT_TRUE(h.Log().Contains("random letter list aßéжa"));
  EXPECT_EQ(hub->path, SavePath());
  ASSERT_NE(hub->SaveInstance(), nullptr);
  EXPECT_EQ(hub->SaveInstance(), hub->saveInstance.get());
  EXPECT_EQ(hub->coins, 100);
  EXPECT_EQ(hub->GetCoinsCount(), 100);
  EXPECT_EQ(hub->currentDir, "");
  EXPECT_FALSE(FileSystem::Exists(SavePath()));  // written only when asked
  EXPECT_TRUE(ErrorLines(h.Log()).empty());
  // Constructor defaults survive where the scene sets nothing.
  EXPECT_EQ(hub->unlockedAtStart, 2);
  EXPECT_EQ(hub->unlockStep, 1);

  // Loading another scene would destroy an ordinary object of the menu. The hub survives because
  // it lives in the persistent scene.
  h.LoadScene("PuzzlesScene");
  h.Step();
  EXPECT_EQ(DataManager::Instance(), hub);
  EXPECT_EQ(hub->Owner()->GetScene(), &h.Engine().PersistentScene());
}

// Gives the first hub a recognisable state, then changes both the editor coins and the content
// file. Had the second hub taken over or loaded anything, 999 coins, the letter z or a changed
// catalogue would show it.
TEST_F(DataManagerTest, ASecondHubDestroysItselfAndLeavesTheFirstAlone) {
  DataManager* first = Start();
  first->GetData("animals");
  first->Ledger().Set(55);
  std::vector<TaskExample>* levels = first->GetTasksInfo("animals");

  startCoins = 999;
  WriteContent(R"({"tasksData": [], "randomLetters": ["z"]})");
  h.LoadScene("StartMenu");
  // A Ref turns empty once its object is destroyed, whereas the raw lastBuilt pointer would dangle
  // after the next step. The comparison below runs before that step, while the second hub still
  // exists.
  engine::Ref<DataManager> second = lastBuilt;
  EXPECT_NE(second.Get(), first);
  h.Step();

  EXPECT_EQ(hubsBuilt, 2);
  EXPECT_FALSE(second);
  EXPECT_EQ(h.Find("DataManager"), first->Owner());
  EXPECT_EQ(DataManager::Instance(), first);
  EXPECT_EQ(first->coins, 55);
  EXPECT_EQ(first->currentDir, "animals");
  // The same address as before means the level list was not rebuilt, so pointers handed out
  // earlier remain usable.
  EXPECT_EQ(first->GetTasksInfo("animals"), levels);
  EXPECT_EQ(first->levelsData->size(), 4u);
  EXPECT_EQ(h.Log().Count("random letter list aßéжa"), 1);
  EXPECT_FALSE(h.Log().Contains("random letter list z"));
  // A second subscriber would make each save event run twice.
  EXPECT_EQ(LevelManager::OnDataSave.Count(), 1u);
}

// Neither a stored language nor the argument of LoadLocalizedText selects another file. The letter
// line is logged once per load, so a count of 2 proves that the second call really read the file
// again.
TEST_F(DataManagerTest, AnyLanguageReadsTheSameFile) {
  h.Prefs().SetString("language", "klingon");
  DataManager* hub = Start();
  ASSERT_TRUE(hub->levelsData);
  hub->LoadLocalizedText("english");
  EXPECT_EQ(hub->levelsData->size(), 4u);
  EXPECT_EQ(h.Log().Count("random letter list aßéжa"), 2);
}

// What GetData should return for one category and saved level. levelCost is the value after the
// default has been applied, and dirLength is the number of levels in the category. An empty
// imageText or openRange means that the level has none.
struct Resolution {
  const char* label;
  std::string dir;
  int savedLevel;
  std::string rightAnswer;
  int levelCost;
  std::optional<std::string> imageText;
  std::optional<std::vector<int>> openRange;
  std::string localizedDir;
  int dirLength;
};

class DataManagerResolves : public DataManagerTest, public ::testing::WithParamInterface<Resolution> {};

TEST_P(DataManagerResolves, TheSavedLevelOfACategory) {
  const Resolution& want = GetParam();
  DataManager* hub = Start();
  StoreLevel(hub, want.dir, want.savedLevel);

  // The saved level counts from 1 and the list from 0: level 2 of "animals" reads Levels[1], which
  // gives "big dog", cost 7 and open range 0, 2.
  const CurrentTask task = hub->GetData(want.dir);

  EXPECT_EQ(hub->currentDir, want.dir);
  EXPECT_EQ(task.currentDir, want.dir);
  EXPECT_EQ(task.localizedDir, want.localizedDir);
  EXPECT_EQ(task.gameType, GameType::Default);
  EXPECT_EQ(task.rightAnswer, want.rightAnswer);
  EXPECT_EQ(task.levelCost, want.levelCost);
  EXPECT_EQ(task.imageText, want.imageText);
  EXPECT_EQ(task.dirLength, want.dirLength);
  if (want.openRange) {
    ASSERT_NE(task.openLetterFieldsIndexes, nullptr);
    EXPECT_EQ(*task.openLetterFieldsIndexes, *want.openRange);
  } else {
    EXPECT_EQ(task.openLetterFieldsIndexes, nullptr);
  }
  // Compares pointers, not contents: progress written into the task's record during play thereby
  // lands in the store without copying it back.
  EXPECT_EQ(task.savedData, hub->saveInstance->GetDirectoryState(want.dir));  // the stored record itself
  EXPECT_EQ(task.savedData->currentLevel, want.savedLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataManagerResolves,
    ::testing::Values(Resolution{"CostZeroPaysTheDefault", "animals", 1, "cat", 5, "It purrs", std::nullopt, "Animals",
                                 2},
                      Resolution{"OwnCostAndOpenRange", "animals", 2, "big dog", 7, std::nullopt,
                                 std::vector<int>{0, 2}, "Animals", 2},
                      Resolution{"UnicodeAnswer", "words", 1, "Café", 5, "Crème", std::nullopt, "Wörter", 3},
                      Resolution{"SharpS", "words", 2, "ß", 5, std::nullopt, std::nullopt, "Wörter", 3},
                      Resolution{"Cyrillic", "words", 3, "кот", 3, std::nullopt, std::nullopt, "Wörter", 3},
                      // With a repeated key the later category decides.
                      Resolution{"RepeatedKey", "dup", 1, "two", 9, std::nullopt, std::nullopt, "Second", 2}),
    [](const ::testing::TestParamInfo<Resolution>& paramInfo) { return std::string(paramInfo.param.label); });

// The default replaces a cost of 0 and nothing else. With a default of 1000, level 2 still pays
// its own 7, while level 1 with cost 0 pays 1000.
TEST_F(DataManagerTest, CostSevenIsPaidWhateverTheDefault) {
  defaultWinCoins = 1000;
  DataManager* hub = Start();
  StoreLevel(hub, "animals", 2);
  EXPECT_EQ(hub->GetData("animals").levelCost, 7);
  StoreLevel(hub, "animals", 1);
  EXPECT_EQ(hub->GetData("animals").levelCost, 1000);
}

// Level 4 of "words" has no entry, as the list ends at index 2. Category fields such as dirLength
// are updated, but the level fields are left from the call before, here level 2 of "animals". A
// caller must therefore compare currentLevel with dirLength before it trusts the answer.
TEST_F(DataManagerTest, AFinishedCategoryKeepsTheLevelFieldsOfThePreviousResolution) {
  DataManager* hub = Start();
  StoreLevel(hub, "animals", 2);
  hub->GetData("animals");
  StoreLevel(hub, "words", 4);  // one past its three levels

  const CurrentTask task = hub->GetData("words");

  EXPECT_EQ(task.dirLength, 3);
  EXPECT_EQ(task.savedData->currentLevel, 4);
  EXPECT_EQ(task.currentDir, "words");
  EXPECT_EQ(task.localizedDir, "Wörter");
  EXPECT_EQ(task.rightAnswer, "big dog");
  EXPECT_EQ(task.levelCost, 7);
  EXPECT_EQ(task.imageText, std::nullopt);
  // Also a pointer comparison: the leftover range is still the array belonging to "big dog" in the
  // catalogue.
  EXPECT_EQ(task.openLetterFieldsIndexes, hub->GetTasksInfo("animals")->at(1).openRange);
}

TEST_F(DataManagerTest, AnUnknownKeyGivesAFreshRecordThatIsNotStored) {
  DataManager* hub = Start();
  // Resolved first so that the fields left over below have known values.
  hub->GetData("animals");
  const CurrentTask task = hub->GetData("nothing here");

  EXPECT_EQ(hub->currentDir, "nothing here");
  EXPECT_EQ(task.currentDir, "nothing here");
  ASSERT_NE(task.savedData, nullptr);
  EXPECT_EQ(*task.savedData, LevelInfo("nothing here"));
  EXPECT_TRUE(hub->saveInstance->GetUnlockedDirectories().empty());
  // Category and level fields are those of the previous call.
  EXPECT_EQ(task.localizedDir, "Animals");
  EXPECT_EQ(task.rightAnswer, "cat");
  EXPECT_EQ(task.dirLength, 2);
}

// Without an argument GetData uses currentDir, which is empty at the start and afterwards holds
// the key of the last call. That is why the final call, again without a key, finds level 1 of
// "words".
TEST_F(DataManagerTest, GetDataBeforeAnyChoiceResolvesTheEmptyKey) {
  DataManager* hub = Start();
  const CurrentTask task = hub->GetData();
  EXPECT_EQ(task.currentDir, "");
  EXPECT_EQ(task.savedData->directoryName, "");
  EXPECT_EQ(task.savedData->currentLevel, 1);
  EXPECT_EQ(task.dirLength, 0);
  EXPECT_EQ(task.rightAnswer, "");

  hub->GetData("words");
  EXPECT_EQ(hub->GetData().rightAnswer, "Café");
}

// The two lookups differ on purpose for a repeated key: GetTasksInfo returns the first "dup" with
// its one level, GetData resolves the last one with two. Sharing a single lookup between them
// would change one of the results.
TEST_F(DataManagerTest, RepeatedNamesListTheFirstCategoryButResolveTheLast) {
  DataManager* hub = Start();
  std::vector<TaskExample>* levels = hub->GetTasksInfo("dup");
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels, &hub->levelsData->at(1).Levels);
  EXPECT_EQ(levels->size(), 1u);
  EXPECT_EQ(hub->GetData("dup").localizedDir, "Second");
  EXPECT_EQ(hub->GetTasksInfo("Dup"), nullptr);  // keys are case-sensitive
  EXPECT_EQ(hub->GetTasksInfo("missing"), nullptr);
}

// Lookups go through an index by key, made anew for each catalogue: a
// catalogue loaded later answers with its own categories, repeated keys
// and all, and records of keys it lacks open nothing.
TEST_F(DataManagerTest, AReloadedCatalogueIsLookedUpAnew) {
  DataManager* hub = Start();
  ASSERT_NE(hub->GetTasksInfo("animals"), nullptr);
  StoreLevel(hub, "animals", 2);
  // Stored while the catalogue has no such category; the record starts to count once the reload
  // below brings one in.
  StoreLevel(hub, "fresh", 1);
  WriteContent(R"({"tasksData": [
    {"name": "fresh", "localizedName": "Fresh A", "orderNumber": 1, "Levels": [{"rightAnswer": "new"}]},
    {"name": "fresh", "localizedName": "Fresh B", "orderNumber": 2, "Levels": [{"rightAnswer": "newer"}, {"rightAnswer": "x"}]}],
    "randomLetters": ["a"]})");
  hub->LoadLocalizedText("english");
  EXPECT_EQ(hub->GetTasksInfo("animals"), nullptr);
  ASSERT_NE(hub->GetTasksInfo("fresh"), nullptr);
  EXPECT_EQ(hub->GetTasksInfo("fresh"), &hub->levelsData->at(0).Levels);
  const CurrentTask task = hub->GetData("fresh");
  EXPECT_EQ(task.localizedDir, "Fresh B");
  EXPECT_EQ(task.dirLength, 2);
  EXPECT_EQ(task.rightAnswer, "newer");
  // With no categories open from the start, only stored records can unlock one. "animals" has a
  // record but is gone from the catalogue, and "fresh" is listed once although two categories
  // share the key.
  hub->unlockedAtStart = 0;
  EXPECT_EQ(hub->GetUnlockedDirs(), std::vector<std::string>{"fresh"});
}

// The task points into the catalogue instead of holding a copy. Changing the range from 0, 2 to 0,
// 3 through the task changes the level itself, so code that wants a private list has to copy it.
TEST_F(DataManagerTest, OpenLetterFieldsIndexesIsTheCataloguesOwnArray) {
  DataManager* hub = Start();
  StoreLevel(hub, "animals", 2);
  const CurrentTask task = hub->GetData("animals");
  ASSERT_NE(task.openLetterFieldsIndexes, nullptr);
  (*task.openLetterFieldsIndexes)[1] = 3;
  EXPECT_EQ(*hub->GetTasksInfo("animals")->at(1).openRange, (std::vector<int>{0, 3}));
}

// Started without a content file, so there is no catalogue to resolve against. TryGetData reports
// that with an empty optional, where GetData would throw.
TEST_F(DataManagerTest, TryingToResolveGivesNothingWhereResolvingFails) {
  DataManager* hub = Start(std::nullopt);
  EXPECT_FALSE(hub->TryGetData("animals"));
  EXPECT_EQ(hub->currentDir, "animals") << "set all the same";
  EXPECT_FALSE(hub->AreDirsCompleted({"animals"})) << "nothing the hub cannot resolve counts as finished";
  // An empty list has nothing unfinished in it, so it counts as completed even without a
  // catalogue.
  EXPECT_TRUE(hub->AreDirsCompleted({}));

  WriteContent(kContent);
  hub->LoadLocalizedText("english");
  StoreLevel(hub, "animals", 2);
  // Takes no key and relies on "animals" having been kept as currentDir by the failed attempt
  // above.
  const std::optional<CurrentTask> task = hub->TryGetData();
  ASSERT_TRUE(task);
  EXPECT_EQ(task->rightAnswer, hub->GetData("animals").rightAnswer);
  EXPECT_EQ(task->savedData, hub->saveInstance->GetDirectoryState("animals"));
}

TEST_F(DataManagerTest, ResolvingWithoutCatalogueFailsAndADamagedLevelPlaysFromTheStart) {
  DataManager* hub = Start(std::nullopt);
  // The key is stored before the catalogue is needed, so a call that throws has still changed
  // currentDir.
  EXPECT_THROW(hub->GetData("animals"), std::runtime_error);
  EXPECT_EQ(hub->currentDir, "animals");
  EXPECT_EQ(hub->GetTasksInfo("animals"), nullptr);

  WriteContent(kContent);
  hub->LoadLocalizedText("english");
  // A level below 1 would give a negative index. Both values resolve to the first entry instead,
  // and only the lookup is corrected, not the record.
  for (int damaged : {0, -3}) {
    StoreLevel(hub, "animals", damaged);
    const CurrentTask task = hub->GetData("animals");
    EXPECT_EQ(task.rightAnswer, hub->GetTasksInfo("animals")->at(0).rightAnswer) << damaged;
    // The record itself stays as it was read.
    EXPECT_EQ(task.savedData->currentLevel, damaged);
  }
}

// One way the content file can be unusable. The reason is the middle part of the log line; the
// test adds the fixed text around it.
struct ContentFault {
  const char* label;
  std::optional<std::string> content;  // nullopt: no file at all
  std::string reason;
};

class DataManagerContentFault : public DataManagerTest, public ::testing::WithParamInterface<ContentFault> {};

// Comparing the whole list of errors rules out a second line for the same fault. The coins and the
// subscription show that opening the store does not depend on the content having loaded.
TEST_P(DataManagerContentFault, LogsOneLineAndStillOpensTheStore) {
  DataManager* hub = Start(GetParam().content);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(ErrorLines(h.Log()), std::vector<std::string>{"Content file Riddles.json could not be read: " +
                                                          GetParam().reason + "; no puzzles loaded"});
  EXPECT_FALSE(hub->levelsData);
  EXPECT_TRUE(hub->randomLetters.empty());
  ASSERT_NE(hub->saveInstance, nullptr);
  EXPECT_EQ(hub->coins, 100);
  EXPECT_EQ(LevelManager::OnDataSave.Count(), 1u);
}

// Faults in the structure name the place by its path with indexes from 0, such as
// tasksData[0].Levels[0]. The invalid UTF-8 row uses an ordinary string literal because a raw one
// would keep \xFF as four characters instead of one byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataManagerContentFault,
    ::testing::Values(
        ContentFault{"Missing", std::nullopt, "the file is missing"},
        ContentFault{"Malformed", R"({"tasksData": [)",
                     "not valid JSON: The JSON document has an improper structure: missing or superfluous commas, "
                     "braces, missing keys, etc."},
        ContentFault{"InvalidUtf8", "{\"tasksData\": [], \"randomLetters\": [\"\xFF\"]}",
                     "not valid JSON: The input is not valid UTF-8"},
        ContentFault{"StringForNumber",
                     R"({"tasksData": [{"name": "a", "orderNumber": "1", "Levels": []}], "randomLetters": []})",
                     "tasksData[0].orderNumber: expected an integer, found a string"},
        ContentFault{"LevelWithoutAnswer",
                     R"({"tasksData": [{"name": "a", "Levels": [{"number": 1, "cost": 2}]}], "randomLetters": []})",
                     "tasksData[0].Levels[0]: rightAnswer is missing"},
        ContentFault{"TwoLetterDecoy", R"({"tasksData": [], "randomLetters": ["ab"]})",
                     "randomLetters[0]: \"ab\" is not exactly one letter"}),
    [](const ::testing::TestParamInfo<ContentFault>& paramInfo) { return std::string(paramInfo.param.label); });

// The path exists but cannot be read as a file, which has to give a different reason from a
// missing one. Start gets nullopt so that it does not try to write over the folder.
TEST_F(DataManagerTest, AFolderInPlaceOfTheContentFileIsReportedOnce) {
  ASSERT_TRUE(FileSystem::CreateDirectories(ContentPath()));
  DataManager* hub = Start(std::nullopt);
  EXPECT_EQ(ErrorLines(h.Log()),
            std::vector<std::string>{
                "Content file Riddles.json could not be read: it is not a readable file; no puzzles loaded"});
  EXPECT_NE(hub->saveInstance, nullptr);
}

// An empty file is treated apart from a missing or malformed one: no error and no letter line are
// logged, and levelsData stays unset rather than becoming an empty list.
TEST_F(DataManagerTest, AnEmptyContentFileIsNoErrorAndGivesNoCategories) {
  DataManager* hub = Start("");
  EXPECT_FALSE(hub->levelsData);
  EXPECT_TRUE(ErrorLines(h.Log()).empty());
  EXPECT_FALSE(h.Log().Contains("random letter list "));
  EXPECT_NE(hub->saveInstance, nullptr);
  EXPECT_EQ(hub->coins, 100);
}

// The empty load passes silently and the broken one logs a single error, whose ending differs from
// that of a failed first load. Neither touches the catalogue, as the unchanged address of the
// level list shows.
TEST_F(DataManagerTest, ALaterBadOrEmptyLoadKeepsTheCatalogue) {
  DataManager* hub = Start();
  std::vector<TaskExample>* levels = hub->GetTasksInfo("animals");
  WriteContent("");
  hub->LoadLocalizedText("english");
  WriteContent("{oops");
  hub->LoadLocalizedText("english");
  EXPECT_EQ(ErrorLines(h.Log()).size(), 1u);
  EXPECT_THAT(ErrorLines(h.Log())[0], ::testing::EndsWith("; kept the puzzles loaded before"));
  EXPECT_EQ(hub->GetTasksInfo("animals"), levels);
  EXPECT_EQ(hub->randomLetters.size(), 5u);

  // A readable file replaces everything at once: four categories become one and five letters
  // become one, with nothing merged from before.
  WriteContent(R"({"tasksData": [{"name": "new", "Levels": []}], "randomLetters": ["q"]})");
  hub->LoadLocalizedText("english");
  EXPECT_EQ(hub->levelsData->size(), 1u);
  EXPECT_EQ(hub->randomLetters, std::vector<char32_t>{U'q'});
}

// The event carries only the level record, yet the file must also hold the coins, since the
// handler writes the complete save.
TEST_F(DataManagerTest, TheLevelStatesSaveEventWritesTheWholeSave) {
  DataManager* hub = Start();
  hub->InitializeSaveData();  // opening again must not subscribe twice
  EXPECT_EQ(LevelManager::OnDataSave.Count(), 1u);
  hub->Ledger().Set(42);
  // No record for "words" is stored yet, so this one is fresh. The checks at the end show that the
  // event puts this very object into the store, not a copy.
  CurrentTask task = hub->GetData("words");
  task.savedData->currentLevel = 2;
  task.savedData->revealedLettersIndex = std::vector<int>{1};

  // Raised through the test access, so no puzzle has to be played to reach the handler.
  engine::SignalTestAccess::Raise(LevelManager::OnDataSave, task.savedData);

  const auto saved = engine::Json::FromJson<DataToSave>(FileSystem::ReadAllText(SavePath()).value_or(""));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->coinsCount, 42);
  ASSERT_EQ(saved->levelsInfo.size(), 1u);
  EXPECT_EQ(*saved->levelsInfo[0], *task.savedData);
  EXPECT_EQ(hub->saveInstance->GetDirectoryState("words"), task.savedData);
}

TEST_F(DataManagerTest, CoinsWonOutsideAPuzzleAreWrittenWhenTheAppPausesOrQuits) {
  // Returns -1 when the file is missing or unreadable, a value that none of the expected balances
  // can equal.
  auto savedCoins = [this] {
    const auto saved = engine::Json::FromJson<DataToSave>(FileSystem::ReadAllText(SavePath()).value_or(""));
    return saved ? saved->coinsCount : -1;
  };
  DataManager* hub = Start();
  // A pause with no coins earned must not create a save file. The resume afterwards makes the next
  // pause a new change of state.
  h.Pause(true);
  h.Step();
  EXPECT_FALSE(FileSystem::Exists(SavePath())) << "nothing to write yet";
  h.Pause(false);

  hub->EarnCoins(25);  // a daily reward in the menu
  EXPECT_FALSE(FileSystem::Exists(SavePath())) << "earning alone writes nothing";
  h.Pause(true);
  h.Step();
  EXPECT_EQ(savedCoins(), startCoins + 25);
  h.Pause(false);

  // Quitting has to write as well, without a pause before it: 100 at the start, 25 written at the
  // pause and 5 more make 130.
  hub->EarnCoins(5);
  h.Quit();
  EXPECT_EQ(savedCoins(), startCoins + 30);
}

// A damaged save must not stop the start or be lost: it is set aside under a new name and play
// begins with startCoins. The original path is then empty, because nothing has been saved yet.
TEST_F(DataManagerTest, ACorruptSaveStartsANewOneWithStartCoins) {
  // Sets the clock to a fixed time so that the run does not depend on the day it is executed.
  h.Backend().SetWallStart(std::chrono::system_clock::from_time_t(1767225600));
  // Damaged in two ways: the coins are text instead of a number, and the document breaks off
  // inside a key.
  std::ofstream(SavePath()) << R"({"coinsCount": "lots", "levelsI)";
  DataManager* hub = Start();
  EXPECT_EQ(hub->coins, 100);
  const auto errors = ErrorLines(h.Log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::StartsWith("Save file saves.json could not be read ("));
  EXPECT_THAT(errors[0], ::testing::HasSubstr("; kept it as saves.json.corrupt-"));
  EXPECT_FALSE(FileSystem::Exists(SavePath()));
}

// With nothing stored, vibration and haptics read as 1 and the privacy notice is shown. The
// fallback of -1 in the checks below separates a value really written from a missing one.
TEST_F(DataManagerTest, TheSwitchesStartOnAndToggle) {
  DataManager* hub = Start();
  EXPECT_EQ(hub->IsVibrate(), 1);
  EXPECT_EQ(hub->IsTaptic(), 1);
  EXPECT_TRUE(hub->ShowPrivacy());

  hub->SetVibrate();
  EXPECT_EQ(h.Prefs().GetInt(DataManager::VIBRATEPPSKEY, -1), 0);
  // Switching off is silent; switching on plays a sample, effect 3 for vibration and one heavy
  // impact for haptics. The two go through separate calls, so the effects list does not grow when
  // haptics are toggled.
  EXPECT_TRUE(vibration.effects.empty());
  hub->SetVibrate();
  // Spelled out instead of using the constant: if the key text changed, settings already stored on
  // a device would no longer be found.
  EXPECT_EQ(h.Prefs().GetInt("VIBRATEPPSKEY", -1), 1);
  EXPECT_EQ(vibration.effects, std::vector<int>{3});

  hub->SetTaptic();
  EXPECT_EQ(h.Prefs().GetInt(DataManager::TAPTICPPSKEY, -1), 0);
  EXPECT_EQ(vibration.heavyImpacts, 0);
  hub->SetTaptic();
  EXPECT_EQ(h.Prefs().GetInt("TAPTICPPSKEY", -1), 1);
  EXPECT_EQ(vibration.heavyImpacts, 1);
  EXPECT_EQ(vibration.effects, std::vector<int>{3});

  hub->SetPrivacy(false);
  EXPECT_EQ(h.Prefs().GetInt(DataManager::PRIVACYPPSKEY, -1), 0);
  EXPECT_FALSE(hub->ShowPrivacy());
  hub->SetPrivacy(true);
  EXPECT_EQ(h.Prefs().GetInt("PRIVACYPPSKEY", -1), 1);
  EXPECT_TRUE(hub->ShowPrivacy());
}

// The getter returns the stored number unchanged, but the toggle compares it with 1. From 7 it
// therefore goes to 1, with the sample effect, and not to 0.
TEST_F(DataManagerTest, AStoredValueOtherThanOneCountsAsOff) {
  h.Prefs().SetInt(DataManager::VIBRATEPPSKEY, 7);
  DataManager* hub = Start();
  EXPECT_EQ(hub->IsVibrate(), 7);
  hub->SetVibrate();
  EXPECT_EQ(hub->IsVibrate(), 1);
  EXPECT_EQ(vibration.effects, std::vector<int>{3});
}

// The hub pointer, the run values and the signals are static and would outlive an engine. The
// first block fills them and ends its harness; the checks then run under a new one.
TEST(DataManagerRunTest, EveryRunStartsWithoutHubAndWithZeroedRunValues) {
  {
    headless::Harness h(WithScenes([](engine::Engine& e) {
      e.RegisterScene("StartMenu", [] { engine::Object::Create("DataManager")->AddComponent<DataManager>(); });
    }));
    h.LoadScene("StartMenu");
    ASSERT_NE(DataManager::Instance(), nullptr);
    DataManager::gameCount = 4;
    DataManager::currentNotificationAnswer = "cat";
    const engine::Connection coins = DataManager::coinsUpdated.Subscribe([] {});
    const engine::Connection starts = LevelManager::OnLevelStart.Subscribe([](std::shared_ptr<LevelInfo>, GameType) {});
  }
  // Built without any scenes, so whatever is not empty or zero below must be left over from the
  // first run.
  headless::Harness next;
  EXPECT_EQ(DataManager::Instance(), nullptr);
  EXPECT_EQ(DataManager::gameCount, 0);
  EXPECT_EQ(DataManager::currentNotificationAnswer, "");
  EXPECT_EQ(DataManager::coinsUpdated.Count(), 0u);
  EXPECT_EQ(LevelManager::OnDataSave.Count(), 0u);
  EXPECT_EQ(LevelManager::OnLevelStart.Count(), 0u);
}

}  // namespace
}  // namespace game
