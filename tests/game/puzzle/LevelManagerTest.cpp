// The level state of the puzzle scene, from the start menu's hub through
// the puzzle scene:
//   the fixture: content and saves written, the start menu, Play(dir)
//   the answer forms and the tiles, by answer (LevelManagerBoard)
//   the digit pool, a category the content lacks, a fresh run
//   the decoy pool, no hub, no catalogue, too few prices
//   hints recorded in the shared record (LevelManagerBookkeeping)
//   a saved level's hints, a solved level advanced and written
//   the previous level, the start event, the save points, the subscriptions
//   the shuffle
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "game/data/DataManager.h"
#include "game/data/DataToSave.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/UIManager.h"
#include "game/screens/StaticBehaviors.h"
#include "support/SignalTestAccess.h"

namespace game {
namespace {

using engine::FileSystem;

// Tests compare the full list of logged errors with this text, so it must match the logged line
// character for character. A list of exactly this one entry also proves that nothing else was
// logged as an error.
constexpr const char* kStartFromMenu =
    "You should start the game from 'StartMenu' scene. Or some references are broken";
// Fifteen entries, with q, w, x, z, v and k in it twice. Duplicates count separately, so two "q"
// decoys on one board are legal and three are not.
constexpr const char* kLetters = "qwxzvkqwxzvkjyp";  // the usual decoy pool: no digits

// One category of the generated content file. Its answers become levels 1, 2, 3 and so on, in the
// order given.
struct Category {
  std::string name;
  std::vector<std::string> answers;
  std::optional<std::vector<int>> openRange = std::nullopt;  // on every level
};

// Builds the content file as text. Level numbers restart at 1 in each category, while orderNumber
// runs on across categories. Every level costs 4, which differs from the hub's default reward of
// 5, so a test can tell which of the two was used.
std::string Content(const std::vector<Category>& categories, const std::string& letters) {
  nlohmann::json root;
  root["tasksData"] = nlohmann::json::array();
  int order = 0;
  for (const Category& category : categories) {
    nlohmann::json levels = nlohmann::json::array();
    int number = 0;
    for (const std::string& answer : category.answers) {
      nlohmann::json level = {{"number", ++number}, {"rightAnswer", answer}, {"cost", 4}};
      // The key is left out altogether when no range is given, which is how a level without open
      // letters reaches the parser.
      if (category.openRange) level["openRange"] = *category.openRange;
      levels.push_back(level);
    }
    root["tasksData"].push_back({{"name", category.name},
                                 {"localizedName", category.name},
                                 {"gameType", 0},
                                 {"orderNumber", ++order},
                                 {"Levels", levels}});
  }
  root["randomLetters"] = nlohmann::json::array();
  // Split by code point, not by byte, so an accented letter stays one entry of the pool.
  for (char32_t c : engine::Utf8::Decode(letters)) root["randomLetters"].push_back(engine::Utf8::Encode(c));
  return root.dump();
}

// Keeps the order of logging and skips the other log levels. The capture accumulates, so a test
// that checks errors more than once must clear the log or know that it was empty before.
std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
  std::vector<std::string> errors;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  return errors;
}

// Gives a vector instead of a u32string, so the result compares directly with the level manager's
// letter lists.
std::vector<char32_t> Letters(const std::string& text) {
  const std::u32string decoded = engine::Utf8::Decode(text);
  return {decoded.begin(), decoded.end()};
}

// Drops the order and keeps the multiplicity, which is what a shuffled board can be compared by.
std::map<char32_t, int> Counts(const std::vector<char32_t>& letters) {
  std::map<char32_t, int> counts;
  for (char32_t c : letters) ++counts[c];
  return counts;
}

// Runs the real path into a puzzle: StartMenu() writes the content and creates the hub, Store()
// optionally plants a saved record, and Play() opens the puzzle scene. The hub outlives the scene
// change, so Store() and Play() can be repeated on it. Changes to board and prices only count
// before StartMenu(); after that a test has to set the hub's own fields.
class LevelManagerTest : public ::testing::Test {
 protected:
  // The values the start menu's hub object is given, like an editor would.
  int board = 12;
  std::vector<int> prices{30, 20, 10};

  // Must stay declared after board and prices. The scene builders capture this and read both
  // fields when a scene is loaded, and reverse destruction then ends the harness while the fields
  // still exist.
  headless::Harness h{[this] {
    headless::HarnessOptions options;
    options.registerScenes = [this](engine::Engine& e) {
      e.RegisterScene("StartMenu", [this] {
        auto* hub = engine::Object::Create("DataManager")->AddComponent<DataManager>();
        hub->howMuchLettersOnBoard = board;
        hub->hintsCost = prices;
        hub->startCoins = 100;
        hub->defaultWinCoins = 5;
      });
      // Holds the level manager alone, with no puzzle interface beside it, so the tests raise the
      // hint and completion signals themselves.
      e.RegisterScene("GameScene", [] { engine::Object::Create("LevelManager")->AddComponent<LevelManager>(); });
      // Somewhere to go that has no level manager, for ending the puzzle scene.
      e.RegisterScene("PuzzlesScene", [] { engine::Object::Create("Grid"); });
    };
    return options;
  }()};

  std::string SavePath() const { return FileSystem::Combine(h.DataDir(), "saves.json"); }

  // The content file has to be on disk before the scene loads, because the hub reads it while
  // starting up. The step lets that start happen before the hub is returned.
  DataManager* StartMenu(const std::vector<Category>& categories, const std::string& letters = kLetters) {
    std::ofstream(FileSystem::Combine(h.DataDir(), "Riddles.json"), std::ios::binary) << Content(categories, letters);
    h.LoadScene("StartMenu");
    h.Step();
    return DataManager::Instance();
  }

  // Needs the hub, so call it after StartMenu(), and before Play() if the level is to open from
  // this record. The store keeps the returned object itself, not a copy: later changes through the
  // pointer change the stored record too.
  std::shared_ptr<LevelInfo> Store(const std::string& dir, int level) {
    auto info = std::make_shared<LevelInfo>(dir);
    info->currentLevel = level;
    DataManager::Instance()->saveInstance->SetDirectoryState(info);
    return info;
  }

  // Opens the puzzle scene on `dir` (as the level grid would) and starts it.
  LevelManager* Play(const std::string& dir) {
    // Set before the scene runs, since the level manager picks its category from this field when
    // it starts.
    DataManager::Instance()->currentDir = dir;
    h.LoadScene("GameScene");
    // Loading only creates the objects; the level is resolved in their first frame.
    h.Step();
    return Current();
  }

  LevelManager* Current() const {
    engine::Object* object = h.Find("LevelManager");
    return object ? object->GetComponent<LevelManager>() : nullptr;
  }

  // Reads from disk, so it shows what was really written and not what the store holds in memory.
  // Empty when there is no file yet.
  std::optional<DataToSave> SavedFile() const {
    auto text = FileSystem::ReadAllText(SavePath());
    return text ? engine::Json::FromJson<DataToSave>(*text) : std::nullopt;
  }
};

// One answer with the forms and tiles expected from it. The tile count is given apart from the
// board size because a long answer exceeds the board: 15 letters on a board of 14 give 15 tiles.
// The last flag tells whether the decoys come from the digit pool or from the content's letters.
struct Board {
  const char* label;
  std::string answer;
  int board;
  std::string rightAnswer;  // lower-cased, spaces kept
  std::string noSpaces;
  size_t tiles;
  bool digitDecoys;
};

class LevelManagerBoard : public LevelManagerTest, public ::testing::WithParamInterface<Board> {};

// Checks the tiles in two ways: by counting, which holds for any order, and by replaying the same
// seed, which fixes the exact order.
TEST_P(LevelManagerBoard, BuildsTheAnswerFormsAndTheTiles) {
  const Board& want = GetParam();
  board = want.board;
  StartMenu({{"riddles", {want.answer}}});
  // Seeded after the start menu and right before the level opens, so that the level's own draws
  // are the first ones from this seed.
  engine::Random::InitState(77);
  LevelManager* level = Play("riddles");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(ErrorLines(h.Log()).empty());

  EXPECT_EQ(LevelManager::rightAnswer, want.rightAnswer);
  EXPECT_EQ(LevelManager::rightAnswerNoSpaces, want.noSpaces);
  // This list keeps the spaces, unlike the tiles, which are built from the spaceless form.
  EXPECT_EQ(LevelManager::rightAnswerList, Letters(want.rightAnswer));
  // The level's own cost from the content, not the hub's default of 5.
  EXPECT_EQ(LevelManager::completeLvlCoins, 4);
  // The table has six slots: the hub's three prices come first and the rest are zero.
  EXPECT_EQ(LevelManager::hintsCost, (std::vector<int>{30, 20, 10, 0, 0, 0}));
  ASSERT_EQ(LevelManager::fullList.size(), want.tiles);

  // Every answer letter has its tile; the rest are decoys from the source,
  // each source entry used at most once.
  std::map<char32_t, int> decoys = Counts(LevelManager::fullList);
  // Takes the answer out of the tile counts, leaving the decoys. "Big Cat" on a board of 12 uses 6
  // tiles, so 6 decoys remain.
  for (char32_t c : Letters(want.noSpaces)) {
    ASSERT_GT(decoys[c], 0) << engine::Utf8::Encode(c);
    --decoys[c];
  }
  const std::map<char32_t, int> source = Counts(want.digitDecoys ? LevelManager::numberList : Letters(kLetters));
  for (const auto& [letter, count] : decoys) {
    // Answer letters with no decoy of the same kind stay in the map with a count of zero. They
    // need not occur in the source.
    if (count == 0) continue;
    auto it = source.find(letter);
    ASSERT_NE(it, source.end()) << engine::Utf8::Encode(letter) << " is no decoy of this source";
    EXPECT_LE(count, it->second) << engine::Utf8::Encode(letter);
  }

  // The draws come first, then the shuffle, both from the global generator.
  engine::Random::InitState(77);
  // The content's letters are passed even for a numeric answer, because the method itself switches
  // to the digit pool. It returns the tiles unshuffled.
  std::vector<char32_t> replay = level->CreateListOfLetters(Letters(kLetters));
  StaticBehaviors::Shuffle(replay);
  EXPECT_EQ(LevelManager::fullList, replay);
}

// The cases mark where the digit pool applies: the answer without its spaces must read as a 32-bit
// integer with at most one sign. So "20 48" and -2147483648 get digits, while 2147483648, one past
// the largest int, and "+-5" get letters. A sign takes a tile of its own: "-12" on a board of 10
// has 3 answer tiles and 7 decoys. Lower-casing goes beyond ASCII, as É and Ж show.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelManagerBoard,
    ::testing::Values(
        Board{"BigCat", "Big Cat", 12, "big cat", "bigcat", 12, false},
        Board{"Digits", "2048", 14, "2048", "2048", 14, true},
        Board{"NegativeNumber", "-12", 10, "-12", "-12", 10, true}, Board{"PlusSign", "+7", 8, "+7", "+7", 8, true},
        Board{"SmallestInt", "-2147483648", 14, "-2147483648", "-2147483648", 14, true},
        Board{"PastInt", "2147483648", 14, "2147483648", "2147483648", 14, false},
        Board{"TwoSigns", "+-5", 8, "+-5", "+-5", 8, false}, Board{"DigitsAndLetter", "12a", 8, "12a", "12a", 8, false},
        Board{"SpacedDigits", "20 48", 8, "20 48", "2048", 8, true},
        Board{"LongerThanTheBoard", "abcdefghijklmno", 14, "abcdefghijklmno", "abcdefghijklmno", 15, false},
        Board{"Accent", "Café", 8, "café", "café", 8, false},
        Board{"CapitalsPerCodePoint", "ÉCOLE Жук", 10, "école жук", "écoleжук", 10, false}),
    [](const ::testing::TestParamInfo<Board>& paramInfo) { return std::string(paramInfo.param.label); });

// The pool has 3 x 10 = 30 digits. A one-digit answer on a board of 31 uses up all of them, and a
// board of 32 would need 31.
TEST_F(LevelManagerTest, TheDigitPoolHoldsEachDigitThreeTimes) {
  board = 31;  // one answer digit and the whole pool as decoys
  StartMenu({{"n", {"7", "8"}}});
  Play("n");
  ASSERT_TRUE(ErrorLines(h.Log()).empty());
  std::map<char32_t, int> counts = Counts(LevelManager::fullList);
  // The answer's own tile is removed first; without that the 7 would be counted four times.
  --counts[U'7'];
  for (char32_t d = U'0'; d <= U'9'; ++d) EXPECT_EQ(counts[d], 3) << static_cast<char>(d);

  // One more tile than the pool can give.
  DataManager::Instance()->howMuchLettersOnBoard = 32;
  // Level 2 has the answer "8", again a single digit, so only the board size separates this run
  // from the one that worked.
  Store("n", 2);
  Play("n");
  EXPECT_EQ(ErrorLines(h.Log()), std::vector<std::string>{kStartFromMenu});
}

// Covers both an empty category name and an unknown one. Each must end in the one error with no
// answer and no tiles.
TEST_F(LevelManagerTest, ACategoryTheContentLacksBuildsNoPuzzle) {
  StartMenu({{"known", {"cat"}}});
  for (const char* dir : {"", "gone"}) {
    Play(dir);
    EXPECT_EQ(ErrorLines(h.Log()), std::vector<std::string>{kStartFromMenu}) << dir;
    EXPECT_EQ(LevelManager::rightAnswer, "") << dir;
    EXPECT_TRUE(LevelManager::fullList.empty()) << dir;
    // Without this the second round would find two errors in the list.
    h.Log().Clear();
  }
}

// The level state is static and would otherwise leak from one run to the next in the same process.
// The test owns its harnesses instead of using the fixture, as it needs one run to end before
// another begins.
TEST(LevelManagerRunTest, EveryLaunchStartsEmptyWithTheDigitPoolBuilt) {
  std::vector<char32_t> expected;
  // The pool is 0 to 9 repeated three times, not three of each digit in a row. The order matters
  // because a seeded draw depends on it.
  for (int round = 0; round < 3; ++round)
    for (char32_t d = U'0'; d <= U'9'; ++d) expected.push_back(d);
  {
    headless::Harness first;
    EXPECT_EQ(LevelManager::numberList, expected);
    // Spoils the state on purpose, so that the second launch has something to reset.
    LevelManager::numberList.clear();
    LevelManager::fullList = {U'a'};
    LevelManager::infoTosave = std::make_shared<LevelInfo>("x");
    LevelManager::revealedLetterIndex = {1};
  }
  headless::Harness next;
  EXPECT_EQ(LevelManager::numberList, expected);
  EXPECT_TRUE(LevelManager::fullList.empty());
  EXPECT_EQ(LevelManager::infoTosave, nullptr);
  EXPECT_TRUE(LevelManager::revealedLetterIndex.empty());
}

// "House" on a board of 10 needs 5 decoys and the pool has 3, so the draw fails midway through the
// setup. The first level leaves recognisable values behind, which show how far the second one got.
TEST_F(LevelManagerTest, ATooSmallDecoyPoolKeepsTheTilesOfThePreviousLevel) {
  StartMenu({{"good", {"cat"}, std::vector<int>{0, 1}}, {"small", {"House"}}});
  std::shared_ptr<LevelInfo> goodRecord = Store("good", 1);
  goodRecord->revealedLettersIndex = std::vector<int>{1};
  Play("good");
  const std::vector<char32_t> tiles = LevelManager::fullList;
  const std::vector<char32_t> toFind = LevelManager::rightAnswerList;
  ASSERT_EQ(tiles.size(), 12u);
  EXPECT_EQ(LevelManager::revealedLetterIndex, std::vector<int>{1});

  DataManager* hub = DataManager::Instance();
  // The hub is already running, so its fields are changed directly; the fixture's values would no
  // longer be read.
  hub->randomLetters = Letters("abc");
  hub->howMuchLettersOnBoard = 10;
  hub->hintsCost = {7, 8, 9};
  Play("small");

  EXPECT_EQ(ErrorLines(h.Log()), std::vector<std::string>{kStartFromMenu});
  // The steps before the draw are done...
  EXPECT_EQ(LevelManager::rightAnswer, "house");
  EXPECT_EQ(LevelManager::rightAnswerNoSpaces, "house");
  EXPECT_EQ(LevelManager::infoTosave->directoryName, "small");
  // The previous level had an open range of {0, 1}, so null here proves that the field was
  // overwritten and not merely left unset.
  EXPECT_EQ(LevelManager::openLetterFieldsIndex, nullptr);
  EXPECT_EQ(LevelManager::hintsCost, (std::vector<int>{7, 8, 9, 0, 0, 0}));
  // ...the draw and what follows it are not.
  EXPECT_EQ(LevelManager::fullList, tiles);
  EXPECT_EQ(LevelManager::rightAnswerList, toFind);
  // Still the reveal of the "good" level: the list is replaced only after the tiles have been
  // drawn.
  EXPECT_EQ(LevelManager::revealedLetterIndex, std::vector<int>{1});
  // The hint and completion handlers are wired all the same.
  EXPECT_EQ(UIManager::OnHintUsed.Count(), 1u);
  EXPECT_EQ(UIManager::OnLevelComplete.Count(), 1u);
}

// Opens the puzzle scene with no start menu before it. The price table is filled first so that its
// reset shows, and the start event is still raised, carrying a null record.
TEST_F(LevelManagerTest, WithoutAHubOnlyThePriceTableIsReset) {
  LevelManager::hintsCost = {1, 2, 3};
  std::shared_ptr<LevelInfo> started;
  int starts = 0;
  const engine::Connection starting =
      LevelManager::OnLevelStart.Subscribe([&](std::shared_ptr<LevelInfo> info, GameType) {
        started = std::move(info);
        ++starts;
      });
  h.LoadScene("GameScene");
  h.Step();

  EXPECT_EQ(ErrorLines(h.Log()), std::vector<std::string>{kStartFromMenu});
  EXPECT_EQ(LevelManager::hintsCost, std::vector<int>(6, 0));
  EXPECT_EQ(LevelManager::rightAnswer, "");
  EXPECT_EQ(LevelManager::infoTosave, nullptr);
  EXPECT_EQ(UIManager::OnHintUsed.Count(), 1u);
  EXPECT_EQ(UIManager::OnLevelComplete.Count(), 1u);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(started, nullptr);

  // Nothing to record or advance; no crash either.
  engine::SignalTestAccess::Raise(UIManager::OnHintUsed, 0, {});
  engine::SignalTestAccess::Raise(UIManager::OnLevelComplete);
  // Both queries must cope with a null record and answer 0 and false.
  EXPECT_EQ(LevelManager::previousLevel(), 0);
  EXPECT_FALSE(LevelManager::isLetterRemoved());
}

TEST_F(LevelManagerTest, WithoutACatalogueTheResolutionFails) {
  h.LoadScene("StartMenu");  // no content file: the hub starts empty
  h.Step();
  ASSERT_NE(DataManager::Instance(), nullptr);
  // Drops whatever the start menu logged, so that the list below holds only errors from the puzzle
  // scene.
  h.Log().Clear();
  Play("riddles");
  EXPECT_EQ(ErrorLines(h.Log()), std::vector<std::string>{kStartFromMenu});
  EXPECT_EQ(LevelManager::infoTosave, nullptr);
}

// Fixes the order of the setup: the answer, the reward and the open range are set before the
// prices are read, and the tiles come after. Anything moved across that point changes what this
// test sees.
TEST_F(LevelManagerTest, FewerThanThreePricesStopBeforeTheTiles) {
  prices = {30, 20};
  StartMenu({{"riddles", {"Big Cat"}, std::vector<int>{0, 2}}});
  Play("riddles");
  EXPECT_EQ(ErrorLines(h.Log()), std::vector<std::string>{kStartFromMenu});
  EXPECT_EQ(LevelManager::rightAnswer, "big cat");
  EXPECT_EQ(LevelManager::completeLvlCoins, 4);
  ASSERT_NE(LevelManager::openLetterFieldsIndex, nullptr);
  EXPECT_EQ(*LevelManager::openLetterFieldsIndex, (std::vector<int>{0, 2}));
  // Compares pointers, not contents: the level shares the catalogue's own range, so writing
  // through it would alter the catalogue.
  EXPECT_EQ(LevelManager::openLetterFieldsIndex, DataManager::Instance()->GetTasksInfo("riddles")->at(0).openRange);
  // All zeros, so not even the two prices that exist are copied.
  EXPECT_EQ(LevelManager::hintsCost, std::vector<int>(6, 0));
  EXPECT_TRUE(LevelManager::fullList.empty());
  EXPECT_TRUE(LevelManager::rightAnswerList.empty());
}

// A raised hint signal. Hint 0 counts an opened letter, 1 marks the letters as removed, and 2
// records the revealed indices passed in data.
struct HintUse {
  int hint;
  std::vector<int> data;
};

// The record expected after the uses. No value in the last field means the reveal list was never
// created, which is not the same as an empty list.
struct Bookkeeping {
  const char* label;
  std::vector<HintUse> uses;
  int lettersOppened;
  bool isLettersRemoved;
  std::optional<std::vector<int>> revealed;
};

class LevelManagerBookkeeping : public LevelManagerTest, public ::testing::WithParamInterface<Bookkeeping> {};

// The level manager must write into the very record the store holds, so that a later save picks up
// the hints without copying them back.
TEST_P(LevelManagerBookkeeping, RecordsHintsInTheSharedRecordOnly) {
  const Bookkeeping& want = GetParam();
  StartMenu({{"riddles", {"owl", "bat"}}});
  // Level 2 rather than 1, so that a record reset to its first level would be noticed below.
  std::shared_ptr<LevelInfo> stored = Store("riddles", 2);
  Play("riddles");
  ASSERT_EQ(LevelManager::GetCurrentState(), stored);

  for (const HintUse& use : want.uses) engine::SignalTestAccess::Raise(UIManager::OnHintUsed, use.hint, use.data);

  EXPECT_EQ(stored->lettersOppened, want.lettersOppened);
  EXPECT_EQ(stored->isLettersRemoved, want.isLettersRemoved);
  EXPECT_EQ(LevelManager::isLetterRemoved(), want.isLettersRemoved);
  EXPECT_EQ(stored->revealedLettersIndex, want.revealed);
  EXPECT_EQ(stored->currentLevel, 2);
  EXPECT_FALSE(FileSystem::Exists(SavePath()));  // memory only, until the next save

  // Pausing is a save point, and so the first moment at which the file appears.
  h.Pause(true);
  const auto saved = SavedFile();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->levelsInfo.size(), 1u);
  // Compared by value, since parsing the file creates new objects.
  EXPECT_EQ(*saved->levelsInfo[0], *stored);
}

// Hint 2 carries the whole list of reveals so far: {2} followed by {2, 0} must leave {2, 0}, not
// {2, 2, 0} and not a sorted {0, 2}. Indices outside 0 to 2, negative ones included, change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelManagerBookkeeping,
    ::testing::Values(Bookkeeping{"SolveTwice", {{0, {}}, {0, {}}}, 2, false, std::nullopt},
                      Bookkeeping{"RemoveLetters", {{1, {}}}, 0, true, std::nullopt},
                      Bookkeeping{
                          "RevealTwiceKeepsTheOrder", {{2, {2}}, {2, {2, 0}}}, 0, false, std::vector<int>{2, 0}},
                      Bookkeeping{"AllThree", {{2, {1}}, {1, {}}, {0, {}}}, 1, true, std::vector<int>{1}},
                      Bookkeeping{"OtherIndicesDoNothing", {{3, {1}}, {-1, {}}, {5, {0}}}, 0, false, std::nullopt}),
    [](const ::testing::TestParamInfo<Bookkeeping>& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(LevelManagerTest, ASavedLevelOpensWithItsHints) {
  StartMenu({{"riddles", {"owl", "bat"}}, {"other", {"cat"}}});
  std::shared_ptr<LevelInfo> stored = Store("riddles", 2);
  stored->revealedLettersIndex = std::vector<int>{2, 0};
  stored->isLettersRemoved = true;
  stored->lettersOppened = 3;
  Play("riddles");
  EXPECT_EQ(LevelManager::revealedLetterIndex, (std::vector<int>{2, 0}));
  EXPECT_TRUE(LevelManager::isLetterRemoved());
  EXPECT_EQ(LevelManager::rightAnswer, "bat");

  // Reveals that never reached the record do not follow into the next level.
  LevelManager::revealedLetterIndex.push_back(1);
  // This category has no stored record, so it opens at its first level with no reveals.
  Play("other");
  EXPECT_EQ(LevelManager::rightAnswer, "cat");
  EXPECT_TRUE(LevelManager::revealedLetterIndex.empty());
}

// Completing a level first raises the number in the played record and then puts a new record
// without hints in its place. Holding on to the old pointer lets the test tell the two apart.
TEST_F(LevelManagerTest, SolvingLevelFourStoresLevelFiveAndWritesTheFile) {
  StartMenu({{"five", {"a", "b", "c", "d", "e"}}, {"other", {"x"}}});
  std::shared_ptr<LevelInfo> played = Store("five", 4);
  played->lettersOppened = 1;
  played->isLettersRemoved = true;
  played->revealedLettersIndex = std::vector<int>{0};
  Store("other", 1);
  Play("five");
  ASSERT_EQ(LevelManager::revealedLetterIndex, std::vector<int>{0});
  int saves = 0;
  const engine::Connection saving = LevelManager::OnDataSave.Subscribe([&](std::shared_ptr<LevelInfo>) { ++saves; });

  engine::SignalTestAccess::Raise(UIManager::OnLevelComplete);

  EXPECT_EQ(saves, 1);
  EXPECT_EQ(played->currentLevel, 5);  // advanced in place first
  std::shared_ptr<LevelInfo> next = LevelManager::GetCurrentState();
  ASSERT_NE(next, nullptr);
  // A separate object, so the hints still held by the played record cannot reach level 5.
  EXPECT_NE(next, played);
  LevelInfo fresh("five");
  fresh.currentLevel = 5;
  EXPECT_EQ(*next, fresh);
  EXPECT_TRUE(LevelManager::revealedLetterIndex.empty());
  EXPECT_EQ(LevelManager::previousLevel(), 4);

  SaveManager& store = *DataManager::Instance()->saveInstance;
  // "five" was stored first but is now last: storing a record again removes the old one and
  // appends the new one.
  EXPECT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"other", "five"}));
  EXPECT_EQ(store.saveData.levelsInfo.back(), next);
  const auto saved = SavedFile();
  ASSERT_TRUE(saved);
  // Still two records, as the advanced one replaces its predecessor instead of joining it.
  ASSERT_EQ(saved->levelsInfo.size(), 2u);
  EXPECT_EQ(*saved->levelsInfo[1], fresh);
}

// The result is the current level minus one, cut off at zero: 6 gives 5, while 1, 0 and -3 all
// give 0. It depends on the static record alone, so no scene is loaded.
TEST_F(LevelManagerTest, PreviousLevelIsNeverNegative) {
  struct Case {
    int currentLevel;
    int previous;
  } cases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {6, 5}};
  for (const Case& c : cases) {
    LevelManager::infoTosave = std::make_shared<LevelInfo>("x");
    LevelManager::infoTosave->currentLevel = c.currentLevel;
    EXPECT_EQ(LevelManager::previousLevel(), c.previous) << c.currentLevel;
  }
  LevelManager::infoTosave.reset();
  EXPECT_EQ(LevelManager::previousLevel(), 0);
}

// The event belongs to the first frame after loading. Three steps are run to show that later
// frames do not raise it again.
TEST_F(LevelManagerTest, StartAnnouncesTheLevelOnce) {
  StartMenu({{"riddles", {"owl"}}});
  std::vector<std::shared_ptr<LevelInfo>> announced;
  const engine::Connection starting =
      LevelManager::OnLevelStart.Subscribe([&](std::shared_ptr<LevelInfo> info, GameType kind) {
        EXPECT_EQ(kind, GameType::Default);
        announced.push_back(std::move(info));
      });
  DataManager::Instance()->currentDir = "riddles";
  h.LoadScene("GameScene");
  EXPECT_TRUE(announced.empty());  // created, not started yet
  h.Step(3);
  ASSERT_EQ(announced.size(), 1u);
  // Listeners receive the live record, not a copy.
  EXPECT_EQ(announced[0], LevelManager::infoTosave);
  EXPECT_EQ(announced[0]->directoryName, "riddles");
}

TEST_F(LevelManagerTest, EverySavePointWritesTheSaveFile) {
  StartMenu({{"riddles", {"owl", "bat"}}});
  Play("riddles");
  int saves = 0;
  const engine::Connection saving = LevelManager::OnDataSave.Subscribe([&](std::shared_ptr<LevelInfo>) { ++saves; });
  // Gives the start event a listener, without which the count of zero after the scene end would
  // prove nothing.
  testsupport::KeepInScene(LevelManager::OnLevelStart.Subscribe([](std::shared_ptr<LevelInfo>, GameType) {}));

  // The order counts: leaving the scene destroys the level manager, so it has to come last.
  const std::vector<std::pair<const char*, std::function<void()>>> points = {
      {"pause", [&] { h.Pause(true); }},
      {"resume", [&] { h.Pause(false); }},
      {"scene end", [&] { h.LoadScene("PuzzlesScene"); }},
  };
  int expected = 0;
  for (const auto& [label, act] : points) {
    // Removing the file first means that finding it afterwards proves this very step wrote it.
    std::filesystem::remove(SavePath());
    act();
    EXPECT_EQ(saves, ++expected) << label;
    const auto saved = SavedFile();
    ASSERT_TRUE(saved) << label;
    ASSERT_EQ(saved->levelsInfo.size(), 1u) << label;
    EXPECT_EQ(saved->levelsInfo[0]->directoryName, "riddles") << label;
    // The hub's start coins, so a save triggered by the level also carries the coin balance.
    EXPECT_EQ(saved->coinsCount, 100) << label;
  }
  // The scene end also dropped the level-start listeners and the hint handlers.
  EXPECT_EQ(LevelManager::OnLevelStart.Count(), 0u);
  EXPECT_EQ(UIManager::OnHintUsed.Count(), 0u);
  engine::SignalTestAccess::Raise(UIManager::OnHintUsed, 0, {});
  // The static record outlives the scene, which makes it possible to see that no handler touched
  // it.
  EXPECT_EQ(LevelManager::infoTosave->lettersOppened, 0);
}

TEST_F(LevelManagerTest, QuittingFromThePuzzleWritesTheSaveFile) {
  StartMenu({{"riddles", {"owl"}}});
  Play("riddles");
  int saves = 0;
  const engine::Connection saving = LevelManager::OnDataSave.Subscribe([&](std::shared_ptr<LevelInfo>) { ++saves; });
  h.Quit();
  EXPECT_EQ(saves, 2);  // the quit notice, then the scene's end
  const auto saved = SavedFile();
  ASSERT_TRUE(saved);
  // Saving twice in a row does not store the record twice.
  ASSERT_EQ(saved->levelsInfo.size(), 1u);
}

// Opening the scene again must replace the handlers of the first one. With two completion
// handlers, one solve would advance the level twice, from 1 to 3.
TEST_F(LevelManagerTest, EachPuzzleSceneSubscribesOnce) {
  StartMenu({{"riddles", {"owl", "bat"}}});
  Play("riddles");
  Play("riddles");
  EXPECT_EQ(UIManager::OnHintUsed.Count(), 1u);
  EXPECT_EQ(UIManager::OnLevelComplete.Count(), 1u);
  engine::SignalTestAccess::Raise(UIManager::OnLevelComplete);
  EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
}

// Pins the exact algorithm, not just its result, because seeded boards depend on the number and
// order of the draws. Lists of 0 and 1 elements draw nothing.
TEST(ShuffleTest, IsAPermutationDrawnFromTheBack) {
  for (size_t n : {0u, 1u, 2u, 7u, 100u}) {
    std::vector<int> list(n);
    for (size_t i = 0; i < n; ++i) list[i] = static_cast<int>(i);
    engine::Random::InitState(5);
    StaticBehaviors::Shuffle(list);

    // The same draws, made by hand: j in [0, n), then n - 1, then swap.
    std::vector<int> expected(n);
    for (size_t i = 0; i < n; ++i) expected[i] = static_cast<int>(i);
    engine::Random::InitState(5);
    for (size_t k = n; k > 1;) {
      // The upper bound is exclusive and taken before k is lowered, so an element may be swapped
      // with itself and stay put. For n = 3 the draws are from [0, 3), swapped with index 2, then
      // from [0, 2), swapped with index 1.
      const auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(k)));
      --k;
      std::swap(expected[k], expected[j]);
    }
    EXPECT_EQ(list, expected) << n;
    // Sorting must bring back 0 to n - 1, which shows that nothing was lost or doubled.
    std::sort(list.begin(), list.end());
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(list[i], static_cast<int>(i));
  }
}

// Three distinct elements have 3! = 6 orders, and a set of the results must contain all of them.
// The seeds are fixed, so the outcome is the same on each run.
TEST(ShuffleTest, ReachesEveryOrderOfThree) {
  std::set<std::vector<char32_t>> seen;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    std::vector<char32_t> list{U'a', U'b', U'é'};
    StaticBehaviors::Shuffle(list);
    seen.insert(list);
  }
  EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace game
