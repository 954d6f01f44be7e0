/*
 * Runs the data hub in a headless start menu and checks coins, the coin counter and the rule that
 * opens further categories. Start() writes a small catalogue to the data folder and loads the
 * scene, which creates the hub with the fixture's settings, a sound player and a coin chip. Tests
 * then act through the hub and look at its memory, the label, the sounds played and the save file;
 * memory and file are compared separately because most changes reach the file at a later write. A
 * table of cases covers the unlocking rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/DataToSave.h"
#include "game/data/MusicManager.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/StaticBehaviors.h"

namespace game {
namespace {

using engine::FileSystem;
using engine::Vec3;

// One category of the test catalogue. The number of levels may be 0, which gives an empty list in
// the file.
struct Category {
  std::string name;
  int orderNumber;
  int levels;
};

// File order differs from list order on purpose; c4 and c4b share a number.
const std::vector<Category> kCatalogue = {{"c3", 3, 2}, {"c1", 1, 2}, {"c5", 5, 1},
                                          {"c2", 2, 2}, {"c4", 4, 1}, {"c4b", 4, 0}};

// Builds the catalogue file's JSON text. Levels are numbered from 1 and share the answer "owl",
// which a later test reads back through the hub.
std::string Content(const std::vector<Category>& categories) {
  nlohmann::json root;
  root["tasksData"] = nlohmann::json::array();
  for (const Category& category : categories) {
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < category.levels; ++i) levels.push_back({{"number", i + 1}, {"rightAnswer", "owl"}});
    root["tasksData"].push_back({{"name", category.name},
                                 {"localizedName", category.name},
                                 {"orderNumber", category.orderNumber},
                                 {"Levels", levels}});
  }
  // Two bare strings become a JSON array; the braces with key and value pairs above become
  // objects.
  root["randomLetters"] = {"a", "b"};
  return root.dump();
}

// The setting fields are read when the scene loads, not when the fixture is built. A test may
// therefore change them in its body, provided it does so before Start().
class CoinsAndUnlockingTest : public ::testing::Test {
 protected:
  // The values the start menu's objects are given, like an editor would.
  bool enableLevelLocking = true;
  // Compared with a category's orderNumber, not used as a count: with 4, five categories are open,
  // because c4 and c4b share that number.
  int unlockedAtStart = 2;
  // How many further categories are opened at once when those already open are finished.
  int unlockStep = 1;
  bool withCounter = true;

  // Declared after the settings, so that they hold their defaults before the harness is built with
  // a callback that refers to this fixture.
  headless::Harness h{[this] {
    headless::HarnessOptions options;
    options.registerScenes = [this](engine::Engine& e) {
      e.RegisterScene("StartMenu", [this] {
        auto* hub = engine::Object::Create("DataManager")->AddComponent<DataManager>();
        hub->startCoins = 100;
        hub->hintsCost = {50, 30, 10};
        hub->enableLevelLocking = enableLevelLocking;
        hub->unlockedAtStart = unlockedAtStart;
        hub->unlockStep = unlockStep;

        engine::Object* sound = engine::Object::Create("Music");
        auto* effects = sound->AddComponent<engine::AudioSource>();
        auto* music = sound->AddComponent<MusicManager>();
        music->sounds = {std::make_shared<engine::AudioClip>("coins", "coins.wav"),
                         std::make_shared<engine::AudioClip>("blup", "blup.wav")};
        music->soundsPlayer = effects;

        engine::Object* chip = engine::Object::Create("CoinChip");
        // Not 1 on purpose: a pulse that returned to scale 1 instead of the chip's former scale
        // would be noticed.
        chip->GetTransform()->localScale = {1.5f, 1.5f, 1};
        if (withCounter) {
          engine::Object* label = engine::Object::Create("coinText", chip);
          label->SetTag("coinText");
          // A text the counter would not show by itself, so a label that was never refreshed fails
          // the comparison.
          label->AddComponent<engine::Text>()->text = "stale";
        }
      });
    };
    return options;
  }()};

  std::string SavePath() const { return FileSystem::Combine(h.DataDir(), "saves.json"); }

  // The catalogue has to be on disk before the scene loads. A test that needs an existing save
  // file writes it before calling this.
  DataManager* Start(const std::vector<Category>& categories = kCatalogue) {
    std::ofstream(FileSystem::Combine(h.DataDir(), "Riddles.json"), std::ios::binary) << Content(categories);
    h.LoadScene("StartMenu");
    h.Step();  // the music manager registers its sounds when it starts
    return DataManager::Instance();
  }

  std::string CounterText() const { return h.Find("CoinChip/coinText")->GetComponent<engine::Text>()->text; }
  engine::Transform* Chip() const { return h.Find("CoinChip")->GetTransform(); }
  const std::vector<std::string>& SoundsPlayed() const {
    return h.Find("Music")->GetComponent<engine::AudioSource>()->OneShotsPlayed();
  }

  // Reads the file afresh on each call, so it shows what was last written and not what the hub
  // holds in memory. It is empty when there is no file.
  std::optional<DataToSave> SavedFile() const {
    auto text = FileSystem::ReadAllText(SavePath());
    return text ? engine::Json::FromJson<DataToSave>(*text) : std::nullopt;
  }

  // Puts a record straight into the save in memory; no file is written, which lets tests assert
  // that the rule itself writes none.
  void Store(const std::string& dir, int level) {
    auto info = std::make_shared<LevelInfo>(dir);
    info->currentLevel = level;
    DataManager::Instance()->saveInstance->SetDirectoryState(info);
  }

  // Every category of the catalogue stored one past its last level.
  void Finish(const std::vector<std::string>& dirs) {
    // Levels count from 1, so a category with 2 levels is finished at currentLevel 3. Names not in
    // the catalogue are passed over.
    for (const std::string& dir : dirs)
      for (const Category& category : kCatalogue)
        if (category.name == dir) Store(dir, category.levels + 1);
  }

  std::vector<std::string> StoredKeys() const {
    return DataManager::Instance()->saveInstance->GetUnlockedDirectories();
  }
};

TEST(CoinsTextTest, ShowsThousandsWithAK) {
  // Thousands are cut off, not rounded: 1999 reads "1K" and 25999 reads "25K". There is no larger
  // unit, and a negative amount is shown as it is.
  struct Case {
    int coins;
    const char* text;
  } cases[] = {{0, "0"},       {999, "999"},   {1000, "1K"},       {1500, "1K"}, {1999, "1K"},
               {12345, "12K"}, {25999, "25K"}, {1000000, "1000K"}, {-40, "-40"}};
  for (const Case& c : cases) EXPECT_EQ(StaticBehaviors::CoinsText(c.coins), c.text) << c.coins;
}

TEST_F(CoinsAndUnlockingTest, TheCounterShowsTheHubsBalance) {
  DataManager* hub = Start();
  for (int coins : {0, 999, 1000, 1999, 25999, 1000000}) {
    // The balance is set on the ledger itself, and the label is then refreshed explicitly.
    hub->Ledger().Set(coins);
    StaticBehaviors::SetCoinsText();
    EXPECT_EQ(CounterText(), StaticBehaviors::CoinsText(coins)) << coins;
  }
}

TEST_F(CoinsAndUnlockingTest, ASceneWithoutCounterIsLeftAlone) {
  withCounter = false;
  DataManager* hub = Start();
  // The coinText object doesn't exist here; earning must still change the balance from 100 to 103.
  hub->EarnCoins(3);
  EXPECT_EQ(hub->GetCoinsCount(), 103);
}

TEST_F(CoinsAndUnlockingTest, EarningZeroStillRefreshesAndAnnouncesOnce) {
  DataManager* hub = Start();
  int updates = 0;
  const engine::Connection counting = DataManager::coinsUpdated.Subscribe([&] { ++updates; });

  hub->EarnCoins(0);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(CounterText(), "100");

  // 100 + 1 + 950 = 1051, shown as "1K". Each call announces once, which makes three with the zero
  // before, and none of them writes the file.
  hub->EarnCoins(1);
  hub->EarnCoins(950);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(hub->GetCoinsCount(), 1051);
  EXPECT_EQ(hub->saveInstance->GetCoins(), 1051);
  EXPECT_EQ(CounterText(), "1K");
  EXPECT_FALSE(FileSystem::Exists(SavePath()));
}

TEST_F(CoinsAndUnlockingTest, SpendingChargesTheLevelsPricePlaysAndPulses) {
  DataManager* hub = Start();
  // The first argument of SpendCoins picks the price from this array: index 1 costs 30, so 100
  // becomes 70.
  LevelManager::hintsCost = {0, 30, 0, 0, 0, 0};  // the level's own copy decides
  int updates = 0;
  const engine::Connection counting = DataManager::coinsUpdated.Subscribe([&] { ++updates; });

  hub->SpendCoins(1, Chip());

  EXPECT_EQ(hub->GetCoinsCount(), 70);
  EXPECT_EQ(hub->saveInstance->GetCoins(), 70);
  EXPECT_EQ(CounterText(), "70");
  EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"coins"});
  // Spending refreshes the label but doesn't raise coinsUpdated, unlike earning.
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(engine::Tween::IsTweening(Chip()));

  // The pulse has four legs of 0.25 s: down to 1.3, up to 1.5 and the same again. Only x and y
  // move, and after one second the scale is exactly the former one.
  h.RunFor(0.25);  // first leg: down by 0.2
  EXPECT_NEAR(Chip()->localScale.x, 1.3f, 1e-5);
  EXPECT_NEAR(Chip()->localScale.y, 1.3f, 1e-5);
  EXPECT_EQ(Chip()->localScale.z, 1.0f);
  h.RunFor(0.25);
  EXPECT_NEAR(Chip()->localScale.x, 1.5f, 1e-5);
  h.RunFor(0.25);
  EXPECT_NEAR(Chip()->localScale.x, 1.3f, 1e-5);
  h.RunFor(0.25);
  EXPECT_EQ(Chip()->localScale, (Vec3{1.5f, 1.5f, 1}));
  EXPECT_FALSE(engine::Tween::IsTweening(Chip()));
}

TEST_F(CoinsAndUnlockingTest, SpendingWithoutAnObjectDoesNotPulse) {
  DataManager* hub = Start();
  LevelManager::hintsCost = {50, 30, 10, 0, 0, 0};
  hub->SpendCoins(2, nullptr);
  EXPECT_EQ(hub->GetCoinsCount(), 90);
  EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"coins"});
  // With no object to pulse the payment and its sound still happen, but no tween is started.
  EXPECT_EQ(engine::Tween::ActiveCount(), 0u);
  // Index 5 holds a price of 0 and index 9 lies past the end of the six prices; both must leave
  // the 90 coins as they are.
  hub->SpendCoins(5, nullptr);  // no price: free
  hub->SpendCoins(9, nullptr);
  EXPECT_EQ(hub->GetCoinsCount(), 90);
}

TEST_F(CoinsAndUnlockingTest, PaymentsInQuickSuccessionEndAtTheFormerScale) {
  DataManager* hub = Start();
  LevelManager::hintsCost = {50, 30, 10, 0, 0, 0};
  hub->SpendCoins(2, Chip());
  h.RunFor(0.2);
  // The second payment comes while the chip is on its first leg down. The new pulse must start
  // from 1.5 again; starting from the part-way scale, it would sink below 1.3 and end too small.
  // Two payments of 10 leave 80 coins.
  hub->SpendCoins(2, Chip());
  h.RunFor(0.25);
  EXPECT_NEAR(Chip()->localScale.x, 1.3f, 1e-5);
  h.RunFor(1);
  EXPECT_EQ(Chip()->localScale, (Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(hub->GetCoinsCount(), 80);
}

TEST_F(CoinsAndUnlockingTest, TheFileKeepsTheOldBalanceUntilTheNextWrite) {
  DataManager* hub = Start();
  LevelManager::hintsCost = {0, 30, 0, 0, 0, 0};
  auto record = std::make_shared<LevelInfo>("c1");
  hub->SaveGameState(record);
  ASSERT_EQ(SavedFile()->coinsCount, 100);

  hub->SpendCoins(1, Chip());
  // 100 - 30 + 5 = 75 in memory, while the file keeps 100 until SaveGameState runs again.
  hub->EarnCoins(5);
  EXPECT_EQ(SavedFile()->coinsCount, 100);

  hub->SaveGameState(record);
  EXPECT_EQ(SavedFile()->coinsCount, 75);
}

// The balance saturates at the type's largest value and stops at 0, in
// memory and in the file; coins still owed count within the same bounds.
TEST_F(CoinsAndUnlockingTest, TheBalanceNeverWrapsNorGoesNegative) {
  DataManager* hub = Start();
  LevelManager::hintsCost = {0, 30, 0, 0, 0, 0};
  // Brings the balance from 100 to 8 below the maximum, so that the next 10 coins would pass it by
  // 2.
  hub->EarnCoins(std::numeric_limits<int32_t>::max() - 100 - 8);
  hub->EarnCoins(10);
  EXPECT_EQ(hub->GetCoinsCount(), std::numeric_limits<int32_t>::max());
  // The file holds balance plus owed coins, and that sum has to be clamped as well: 50 on top of
  // the maximum is still the maximum.
  hub->OweCoins(50);
  hub->SaveUnsavedChanges();
  EXPECT_EQ(SavedFile()->coinsCount, std::numeric_limits<int32_t>::max());
  hub->PayOwedCoins(50);
  EXPECT_EQ(hub->GetCoinsCount(), std::numeric_limits<int32_t>::max());

  // Takes the balance from the maximum to exactly 0; the payment of 30 that follows must leave it
  // there.
  hub->EarnCoins(-std::numeric_limits<int32_t>::max());
  EXPECT_EQ(hub->GetCoinsCount(), 0);
  hub->SpendCoins(1, nullptr);  // more than the balance
  EXPECT_EQ(hub->GetCoinsCount(), 0);
  hub->SaveUnsavedChanges();
  EXPECT_EQ(SavedFile()->coinsCount, 0);
}

TEST_F(CoinsAndUnlockingTest, OwedCoinsAreSavedAtOnceAndPaidOnlyOnce) {
  DataManager* hub = Start();
  hub->OweCoins(10);
  hub->SaveUnsavedChanges();
  // The file already counts the 10 owed coins, although the balance in memory is still 100.
  EXPECT_EQ(SavedFile()->coinsCount, 110);
  EXPECT_EQ(hub->GetCoinsCount(), 100);
  // Paying 4 and forgiving 2 leaves 4 of the 10. The request for 9 is cut to those 4, so the
  // balance ends at 104 + 4 = 108.
  hub->PayOwedCoins(4);
  hub->ForgiveOwedCoins(2);
  EXPECT_EQ(hub->OwedCoins(), 4);
  hub->PayOwedCoins(9);  // no more than is owed
  EXPECT_EQ(hub->GetCoinsCount(), 108);
  EXPECT_EQ(hub->OwedCoins(), 0);
  hub->SaveUnsavedChanges();
  EXPECT_EQ(SavedFile()->coinsCount, 108);
}

// Away from the puzzle screen nothing else writes: going to the background
// or quitting writes what changed since the last write, and only then.
TEST_F(CoinsAndUnlockingTest, TheBackgroundAndQuittingWriteChangesMadeInTheMenu) {
  DataManager* hub = Start();
  h.Pause(true);
  h.Pause(false);
  EXPECT_FALSE(FileSystem::Exists(SavePath()));  // nothing changed

  hub->EarnCoins(25);  // an advertisement's coins on the start menu
  h.Pause(true);
  EXPECT_EQ(SavedFile()->coinsCount, 125);

  const std::vector<std::string> opened = hub->GetUnlockedDirs();
  // c1 and c2 are open without a record, so a step of 1 opens c3. That is the single record the
  // file must hold after quitting.
  hub->UnlockNextLevels(opened, hub->SortedCategories());
  h.Quit();
  ASSERT_TRUE(SavedFile());
  EXPECT_EQ(SavedFile()->levelsInfo.size(), 1u);
}

// A record below level 1 in one category must not cost the player the list:
// it plays from the category's first level and stays as it is in the file
// until the player's next progress there replaces it.
TEST_F(CoinsAndUnlockingTest, ARecordBelowLevelOneIsPlayedFromTheStart) {
  // Written before Start(), so the hub loads it. c1 with its 2 levels is finished at 3, and c2
  // stands at the level 0 under test.
  FileSystem::WriteAllText(
      SavePath(),
      R"({"coinsCount": 7, "levelsInfo": [{"directoryName": "c1", "currentLevel": 3}, {"directoryName": "c2", "currentLevel": 0}]})");
  DataManager* hub = Start();
  EXPECT_EQ(h.Log().Count("Save file saves.json: category \"c2\" is at level 0; played from its first level"), 1);
  const std::optional<std::vector<std::string>> opened = hub->ApplyUnlockingRule();
  ASSERT_TRUE(opened);
  // The first two come from unlockedAtStart, the last two from the records. c2 counts as
  // unfinished, so c3 is not opened.
  EXPECT_EQ(*opened, (std::vector<std::string>{"c1", "c2", "c1", "c2"}));
  EXPECT_EQ(hub->GetData("c2").rightAnswer, "owl");
  hub->SaveUnsavedChanges();
  hub->SaveGameState(hub->saveInstance->GetDirectoryState("c1"));
  // This is c2's record, still at 0: c1 was read at level 3, and saving it again has put it behind
  // c2.
  EXPECT_EQ(SavedFile()->levelsInfo[0]->currentLevel, 0);
}

TEST_F(CoinsAndUnlockingTest, ASavedNegativeBalanceReadsAsZero) {
  FileSystem::WriteAllText(SavePath(), R"({"coinsCount": -5, "levelsInfo": []})");
  DataManager* hub = Start();
  EXPECT_EQ(hub->GetCoinsCount(), 0);
  const auto texts = h.Log().Texts();
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& text) {
                            // Compares the beginning only, because the name of the kept copy goes
                            // on after "corrupt-". The message must appear exactly once.
                            return text.starts_with(
                                "Save file saves.json: coinsCount is negative (-5); read as 0; "
                                "kept the file as it was as saves.json.corrupt-");
                          }),
            1);
}

TEST_F(CoinsAndUnlockingTest, ALanguageChangeClearsTheSolveCountsAndWrites) {
  DataManager* hub = Start();
  auto a = std::make_shared<LevelInfo>("c1");
  a->currentLevel = 2;
  a->lettersOppened = 3;
  a->isLettersRemoved = true;
  a->revealedLettersIndex = std::vector<int>{1};
  auto b = std::make_shared<LevelInfo>("c2");
  b->lettersOppened = 1;
  hub->saveInstance->SetDirectoryState(a);
  hub->saveInstance->SetDirectoryState(b);
  hub->Ledger().Set(42);
  ASSERT_FALSE(FileSystem::Exists(SavePath()));

  hub->ZeroingHintAfterLanguageChanged();

  // Read through the test's own pointers: the save keeps the same LevelInfo objects it was handed,
  // so the reset shows here. Of the solve state only lettersOppened is cleared.
  EXPECT_EQ(a->lettersOppened, 0);
  EXPECT_EQ(b->lettersOppened, 0);
  EXPECT_EQ(a->currentLevel, 2);
  EXPECT_TRUE(a->isLettersRemoved);
  EXPECT_EQ(a->revealedLettersIndex, std::vector<int>{1});
  // ZeroingHintAfterLanguageChanged has written the file itself; no separate save call is made.
  const auto saved = SavedFile();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->coinsCount, 42);
  ASSERT_EQ(saved->levelsInfo.size(), 2u);
  EXPECT_EQ(*saved->levelsInfo[0], *a);
  EXPECT_EQ(*saved->levelsInfo[1], *b);
}

// The list has two parts: categories within unlockedAtStart in file order, then the keys that have
// a record. A category in both parts appears twice, so callers must cope with duplicates.
TEST_F(CoinsAndUnlockingTest, OpenedCategoriesAreTheFirstOnesThenTheStoredOnes) {
  DataManager* hub = Start();
  EXPECT_EQ(hub->GetUnlockedDirs(), (std::vector<std::string>{"c1", "c2"}));  // file order
  Store("c1", 1);
  EXPECT_EQ(hub->GetUnlockedDirs(), (std::vector<std::string>{"c1", "c2", "c1"}));
  Store("c5", 1);
  EXPECT_EQ(hub->GetUnlockedDirs(), (std::vector<std::string>{"c1", "c2", "c1", "c5"}));
}

TEST_F(CoinsAndUnlockingTest, TheListOrderIsByNumberThenByFile) {
  DataManager* hub = Start();
  std::vector<std::string> names;
  for (const TasksDictionary* category : hub->SortedCategories()) names.push_back(category->name);
  // c4 and c4b share number 4 and keep their file order.
  EXPECT_EQ(names, (std::vector<std::string>{"c1", "c2", "c3", "c4", "c4b", "c5"}));
}

TEST_F(CoinsAndUnlockingTest, UnlockingTakesEachKeyOnceAndSkipsTheOpenedOnes) {
  DataManager* hub = Start();
  TasksDictionary a("a", 1, GameType::Default, 0);
  TasksDictionary b("b", 1, GameType::Default, 1);
  TasksDictionary c("c", 1, GameType::Default, 2);
  hub->unlockStep = 2;
  // Both entries of a are skipped as open; the first b is taken, the second is skipped as a
  // repeat, and c uses up the step of 2.
  hub->UnlockNextLevels({"a"}, {&a, &a, &b, &b, &c});
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(hub->saveInstance->GetDirectoryState("b")->currentLevel, 1);

  // A step of 0 opens nothing, even though a is neither open nor stored.
  hub->unlockStep = 0;
  hub->UnlockNextLevels({}, {&a});
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(FileSystem::Exists(SavePath()));  // memory only
}

// One row of the rule's table: the settings and records before, then the returned list and the
// stored keys after. An opened value of nullopt stands for locking switched off, which differs
// from an empty list.
struct Rule {
  const char* label;
  bool enableLevelLocking;
  int unlockedAtStart;
  int unlockStep;
  std::vector<std::pair<std::string, int>> stored;  // key, currentLevel
  std::optional<std::vector<std::string>> opened;   // what the rule returns
  std::vector<std::string> storedAfter;
};

class CoinsAndUnlockingRule : public CoinsAndUnlockingTest, public ::testing::WithParamInterface<Rule> {};

TEST_P(CoinsAndUnlockingRule, OpensTheNextCategoriesOnceTheOpenedAreFinished) {
  const Rule& want = GetParam();
  // Copied into the fixture before Start(), because the scene hands these values to the hub while
  // it loads.
  enableLevelLocking = want.enableLevelLocking;
  unlockedAtStart = want.unlockedAtStart;
  unlockStep = want.unlockStep;
  DataManager* hub = Start();
  for (const auto& [key, level] : want.stored) Store(key, level);

  EXPECT_EQ(hub->ApplyUnlockingRule(), want.opened);

  EXPECT_EQ(StoredKeys(), want.storedAfter);
  for (const std::string& key : want.storedAfter) {
    bool wasStored = false;
    // Keys that had no record before were opened by the rule, and their records must equal a newly
    // made LevelInfo.
    for (const auto& entry : want.stored) wasStored |= entry.first == key;
    if (!wasStored) {
      EXPECT_EQ(*hub->saveInstance->GetDirectoryState(key), LevelInfo(key)) << key;  // fresh, at level 1
    }
  }
  // Neither Store() nor the rule writes the file; new records stay in memory until a later save.
  EXPECT_FALSE(FileSystem::Exists(SavePath()));
}

// c1 and c2 have 2 levels, c3 2, c4 1, c4b none, c5 1; "finished" is one past the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinsAndUnlockingRule,
    ::testing::Values(Rule{"FreshSaveOpensNothingMore", true, 2, 1, {}, std::vector<std::string>{"c1", "c2"}, {}},
                      Rule{"OneOpenedStillToPlay",
                           true,
                           2,
                           1,
                           {{"c1", 3}, {"c2", 2}},
                           std::vector<std::string>{"c1", "c2", "c1", "c2"},
                           {"c1", "c2"}},
                      Rule{"AllOpenedFinishedOpensTheNext",
                           true,
                           2,
                           1,
                           {{"c1", 3}, {"c2", 3}},
                           std::vector<std::string>{"c1", "c2", "c1", "c2", "c3"},
                           {"c1", "c2", "c3"}},
                      Rule{"LevelsPastTheEndCountAsFinished",
                           true,
                           2,
                           1,
                           {{"c1", 9}, {"c2", 3}},
                           std::vector<std::string>{"c1", "c2", "c1", "c2", "c3"},
                           {"c1", "c2", "c3"}},
                      Rule{"StepTwoOpensTwo",
                           true,
                           2,
                           2,
                           {{"c1", 3}, {"c2", 3}},
                           std::vector<std::string>{"c1", "c2", "c1", "c2", "c3", "c4"},
                           {"c1", "c2", "c3", "c4"}},
                      Rule{"NothingOpenedOpensTheFirstAtOnce", true, 0, 1, {}, std::vector<std::string>{"c1"}, {"c1"}},
                      Rule{"NothingOpenedStepTwo", true, 0, 2, {}, std::vector<std::string>{"c1", "c2"}, {"c1", "c2"}},
                      // c4b has no levels: open from the start, it counts as finished.
                      Rule{"ACategoryWithoutLevelsIsFinished",
                           true,
                           4,
                           1,
                           {{"c1", 3}, {"c2", 3}, {"c3", 3}, {"c4", 2}},
                           std::vector<std::string>{"c3", "c1", "c2", "c4", "c4b", "c1", "c2", "c3", "c4", "c5"},
                           {"c1", "c2", "c3", "c4", "c5"}},
                      Rule{"EverythingOpenedChangesNothing",
                           true,
                           9,
                           1,
                           {{"c1", 3}, {"c2", 3}, {"c3", 3}, {"c4", 2}, {"c5", 2}},
                           std::vector<std::string>{"c3", "c1", "c5", "c2", "c4", "c4b", "c1", "c2", "c3", "c4", "c5"},
                           {"c1", "c2", "c3", "c4", "c5"}},
                      Rule{"LockingOffTouchesNothing", false, 2, 1, {{"c1", 3}, {"c2", 3}}, std::nullopt, {"c1", "c2"}},
                      Rule{"LockingOffFreshSave", false, 0, 1, {}, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<Rule>& paramInfo) { return std::string(paramInfo.param.label); });

// Checking whether categories are finished moves the hub's currentDir as a side effect. The open
// list is c1, c2, c1, c2, so it ends on c2, and the c3 that is opened afterwards does not change
// it.
TEST_F(CoinsAndUnlockingTest, TheRuleResolvesEveryOpenedCategory) {
  DataManager* hub = Start();
  Finish({"c1", "c2"});
  hub->currentDir = "c5";
  ASSERT_TRUE(hub->ApplyUnlockingRule());
  EXPECT_EQ(hub->currentDir, "c2");  // the last opened key it looked at
  // c3 has just been opened at level 1 of 2, so it is unfinished.
  EXPECT_FALSE(hub->AreDirsCompleted({"c1", "c3"}));
  // An empty list counts as completed. This is what lets the rule open the first category when
  // none is open yet.
  EXPECT_TRUE(hub->AreDirsCompleted({}));
}

}  // namespace
}  // namespace game
