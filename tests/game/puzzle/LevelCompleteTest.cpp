#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PuzzleScreen.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Transform.h"
#include "engine/io/FileSystem.h"
#include "engine/io/OpenUrl.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/puzzle/LevelCompletePanel.h"
#include "game/puzzle/LevelManager.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/screens/StaticBehaviors.h"
#include "platform/rating/FakeRatingPrompt.h"

namespace game {
namespace {

using puzzletest::Level;
using puzzletest::PuzzleScreen;

// A puzzle screen of three levels with a fake rating prompt, reward 5.
struct CompletingPuzzle : PuzzleScreen {
  explicit CompletingPuzzle(int level = 1) : PuzzleScreen(Levels()) {
    platform::Services::SetRatingPrompt(&rating);
    Settle();
    for (int i = 1; i < level; ++i) Solve();
    LevelManager::completeLvlCoins = 5;
  }
  ~CompletingPuzzle() { platform::Services::SetRatingPrompt(nullptr); }

  static std::vector<Level> Levels() {
    return {Level{"sun", "I rise."}, Level{"sea", "Waves."}, Level{"ash", "Fire."}};
  }

  // Solves the level on screen and continues to the next scene.
  void Solve() {
    Answer();
    harness.RunFor(1.5);
    Tap(Panel()->continueButton->Owner());
    harness.Step(2);
    screen = UIManager::Instance();
    Settle();
  }
  void Answer() {
    for (char32_t c : engine::Utf8::Decode(LevelManager::rightAnswer))
      TapTile(engine::Utf8::ToUpper(engine::Utf8::Encode(c)));
  }
  LevelCompletePanel* Panel() const { return screen->levelCompletePanel->GetComponent<LevelCompletePanel>(); }
  int SavedLevel() const { return hub->SaveInstance()->GetDirectoryState("test")->currentLevel; }

  platform::FakeRatingPrompt rating;
};

TEST(LevelCompleteTest, ThePanelShowsTheSolvedLevelAndPaysByTheFlight) {
  CompletingPuzzle puzzle;
  const int coins = puzzle.hub->GetCoinsCount();
  int completions = 0;
  puzzle.screen->Keep(UIManager::OnLevelComplete.Subscribe([&] { ++completions; }));
  DataManager::currentNotificationAnswer = "sun";
  puzzle.Answer();
  // 0.5 s and 3 cells of 0.03 s before the panel opens.
  puzzle.harness.RunFor(0.55);
  EXPECT_FALSE(puzzle.screen->levelCompletePanel->ActiveSelf());
  puzzle.harness.RunFor(0.2);
  LevelCompletePanel* panel = puzzle.Panel();
  EXPECT_TRUE(panel->Owner()->ActiveInHierarchy());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(puzzle.SavedLevel(), 2);
  EXPECT_EQ(panel->questionText->text, "I rise.");
  EXPECT_EQ(panel->answer->text, "SUN");
  EXPECT_EQ(panel->cost->text, "+5");
  EXPECT_TRUE(DataManager::currentNotificationAnswer.empty());
  EXPECT_NE(panel->shareButton->Owner()->ActiveSelf(), panel->doubleCoinButton->Owner()->ActiveSelf());
  EXPECT_EQ(puzzle.rating.requests, 1);  // level 1 solved
  // The coins land from 2 s on; none is paid before.
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), coins);
  puzzle.harness.RunFor(3.5);
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), coins + 5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(puzzle.SavedLevel(), 2);
}

// A reward larger than the flight's pool of pictures is paid in full, as
// the panel promises.
TEST(LevelCompleteTest, ARewardAboveTheCoinPoolIsPaidInFull) {
  CompletingPuzzle puzzle;
  ASSERT_LT(CoinAnimationManager::Instance()->maxCoins, 100);
  LevelManager::completeLvlCoins = 100;
  const int coins = puzzle.hub->GetCoinsCount();
  puzzle.Answer();
  puzzle.harness.RunFor(0.75);
  EXPECT_EQ(puzzle.Panel()->cost->text, "+100");
  puzzle.harness.RunFor(3.5);
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), coins + 100);
  EXPECT_EQ(puzzle.hub->OwedCoins(), 0);
}

// The save file as written, not the store's memory.
nlohmann::json SavedFile(const CompletingPuzzle& puzzle) {
  return nlohmann::json::parse(
      engine::FileSystem::ReadAllText(engine::FileSystem::Combine(puzzle.harness.DataDir(), "saves.json"))
          .value_or("null"));
}

int SavedFileLevel(const CompletingPuzzle& puzzle) {
  const nlohmann::json file = SavedFile(puzzle);
  for (const auto& record : file["levelsInfo"])
    if (record["directoryName"] == "test") return record["currentLevel"];
  return 0;
}

// The level and its reward are the player's from the verdict on, in the
// file too, whenever the screen goes: the back key at once, the back key
// before the flight takes off, quitting, or no leaving at all. Whichever
// way, the reward is paid exactly once.
// The panel is filled when it starts, a frame after it is switched on: no
// frame may show it before that, empty or with both offers.
TEST(LevelCompleteTest, TheFirstFrameThatShowsThePanelHoldsTheSolvedLevel) {
  CompletingPuzzle puzzle;
  puzzle.Answer();
  LevelCompletePanel* panel = puzzle.Panel();
  engine::ParticleEffect* confetti = puzzle.screen->levelCompleteEffect.Get();
  ASSERT_NE(confetti, nullptr);
  EXPECT_FALSE(confetti->IsAlive());
  int frames = 0;
  while (engine::CanvasGroup::AlphaOf(panel->answer->Owner()) == 0 || !panel->Owner()->ActiveInHierarchy()) {
    puzzle.harness.Step();
    ASSERT_LT(++frames, 120) << "the panel never showed";
  }
  EXPECT_EQ(panel->answer->text, "SUN");
  EXPECT_EQ(panel->cost->text, "+5");
  EXPECT_EQ(panel->questionText->text, "I rise.");
  EXPECT_NE(panel->shareButton->Owner()->ActiveSelf(), panel->doubleCoinButton->Owner()->ActiveSelf());
  EXPECT_TRUE(confetti->IsAlive()) << "the celebration is on while the panel opens";

  // Mid-way, then whole.
  const engine::Object* card = panel->answer->Owner()->Parent()->Parent();
  puzzle.harness.Step(3);
  EXPECT_LT(engine::CanvasGroup::AlphaOf(card), 1);
  EXPECT_LT(card->GetTransform()->localScale.x, 1);
  puzzle.harness.RunFor(0.2);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaOf(card), 1);
  EXPECT_FLOAT_EQ(card->GetTransform()->localScale.x, 1);
}

// The coins leave beside the number won, so it stays readable as they go.
TEST(LevelCompleteTest, TheFlyingCoinsLeaveTheRewardReadable) {
  CompletingPuzzle puzzle;
  puzzle.Answer();
  puzzle.harness.RunFor(1);
  // The number is set from the left; no glyph is wider than 0.75 em.
  const engine::Text* cost = puzzle.Panel()->cost.Get();
  const engine::Rect box = engine::UI::RectOf(cost->Owner())->ScreenRect();
  const float pxPerUnit = box.height / engine::UI::RectOf(cost->Owner())->Size().y;
  const float inkEnd = box.x + 0.75f * cost->fontSize * pxPerUnit * engine::Utf8::Length(cost->text);
  puzzle.harness.RunFor(1.65);  // the flight leaves 2 s after the panel filled
  engine::Object* pool = CoinAnimationManager::Instance()->Owner();
  int flying = 0;
  for (size_t i = 0; i < pool->ChildCount(); ++i) {
    engine::Object* coin = pool->Child(i);
    if (!coin->ActiveSelf()) continue;
    ++flying;
    EXPECT_GT(engine::UI::RectOf(coin)->ScreenRect().x, inkEnd) << "a coin lies over the number";
  }
  EXPECT_EQ(flying, 5);
}

TEST(LevelCompleteTest, ASolveAndItsRewardAreKeptWhenThePlayerLeavesAtOnce) {
  enum class Leave { BackAtOnce, BackBeforeTheFlight, Quit, Stay };
  for (Leave leave : {Leave::BackAtOnce, Leave::BackBeforeTheFlight, Leave::Quit, Leave::Stay}) {
    SCOPED_TRACE(static_cast<int>(leave));
    CompletingPuzzle puzzle;
    const int coins = puzzle.hub->GetCoinsCount();
    puzzle.Answer();
    // Before a single further frame: already written.
    EXPECT_EQ(SavedFileLevel(puzzle), 2);
    EXPECT_EQ(SavedFile(puzzle)["coinsCount"], coins + 5);
    EXPECT_EQ(puzzle.hub->GetCoinsCount(), coins);  // in memory the flight pays it

    switch (leave) {
      case Leave::BackAtOnce:
        engine::Input::QueueKeyDown("Escape");
        puzzle.harness.Step(2);
        break;
      case Leave::BackBeforeTheFlight:
        puzzle.harness.RunFor(1);  // the panel is up, its coins wait their 2 s
        ASSERT_TRUE(puzzle.screen->levelCompletePanel->ActiveInHierarchy());
        engine::Input::QueueKeyDown("Escape");
        puzzle.harness.Step(2);
        break;
      case Leave::Quit:
        puzzle.harness.RunFor(0.2);
        puzzle.harness.Quit();
        break;
      case Leave::Stay:
        break;
    }
    if (leave != Leave::Quit) {
      puzzle.harness.RunFor(6);  // any flight has landed
      EXPECT_EQ(puzzle.hub->GetCoinsCount(), coins + 5);
      EXPECT_EQ(puzzle.hub->OwedCoins(), 0);
      EXPECT_EQ(puzzle.SavedLevel(), 2);
      if (leave != Leave::Stay) {
        EXPECT_EQ(puzzle.harness.Engine().ActiveScene().Name(), "PuzzlesScene");
      }
      puzzle.hub->SaveUnsavedChanges();
    }
    EXPECT_EQ(SavedFileLevel(puzzle), 2);
    EXPECT_EQ(SavedFile(puzzle)["coinsCount"], coins + 5);
  }
}

// A solve by the hint that fills the last cell records nothing of the hint
// on the next level's fresh record.
TEST(LevelCompleteTest, AHintThatSolvesLeavesTheNextLevelFresh) {
  CompletingPuzzle puzzle;
  puzzle.hub->EarnCoins(200);
  puzzle.TapTiles({"S", "U"});
  puzzle.screen->UseHint(2);  // reveals the last letter: solved
  ASSERT_TRUE(puzzle.screen->IsLevelCompleted());
  EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
  EXPECT_FALSE(LevelManager::infoTosave->revealedLettersIndex.has_value());
  EXPECT_TRUE(LevelManager::revealedLetterIndex.empty());
  puzzle.harness.RunFor(4);
  puzzle.Tap(puzzle.Panel()->continueButton->Owner());
  puzzle.harness.Step(2);
  puzzle.screen = UIManager::Instance();
  puzzle.Settle();
  EXPECT_EQ(LevelManager::rightAnswer, "sea");
  EXPECT_EQ(puzzle.Row(), "...");
}

TEST(LevelCompleteTest, ContinueOpensTheNextLevelAndCountsTheGame) {
  CompletingPuzzle puzzle;
  const int games = DataManager::gameCount;
  puzzle.Solve();
  EXPECT_EQ(puzzle.harness.Engine().ActiveScene().Name(), "GameScene");
  EXPECT_EQ(LevelManager::rightAnswer, "sea");
  EXPECT_EQ(DataManager::gameCount, games + 1);
}

TEST(LevelCompleteTest, TheLastLevelReturnsToTheStartMenu) {
  CompletingPuzzle puzzle(3);
  ASSERT_EQ(LevelManager::rightAnswer, "ash");
  const int games = DataManager::gameCount;
  puzzle.Answer();
  puzzle.harness.RunFor(1.5);
  EXPECT_EQ(puzzle.SavedLevel(), 4);
  EXPECT_EQ(puzzle.rating.requests, 2);  // after levels 1 and 3
  puzzle.Tap(puzzle.Panel()->continueButton->Owner());
  puzzle.harness.Step(2);
  EXPECT_EQ(puzzle.harness.Engine().ActiveScene().Name(), "StartMenu");
  EXPECT_EQ(DataManager::gameCount, games + 1);
}

TEST(LevelCompleteTest, SolvingAnEvenLevelAsksNoRating) {
  CompletingPuzzle puzzle(2);
  const int asked = puzzle.rating.requests;
  puzzle.Answer();
  puzzle.harness.RunFor(1.5);
  EXPECT_EQ(puzzle.SavedLevel(), 3);
  EXPECT_EQ(puzzle.rating.requests, asked);
}

TEST(LevelCompleteTest, RatingRule) {
  struct Case {
    int savedLevel;
    bool asks;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}, Case{7, false}})
    EXPECT_EQ(LevelCompletePanel::ShouldAskForRating(c.savedLevel), c.asks) << c.savedLevel;
}

TEST(LevelCompleteTest, RatingAnswers) {
  struct Case {
    platform::RatingAction action;
    std::string link;
    std::vector<std::string> opened;
    bool disabled;
  };
  const std::vector<Case> cases = {
      {platform::RatingAction::Refuse, "", {}, true},
      {platform::RatingAction::Postpone, "", {}, false},
      {platform::RatingAction::Feedback, "", {"mailto:help@example.com"}, false},
      {platform::RatingAction::Rate,
       "https://store.example/app?action=write-review",
       {"https://store.example/app?action=write-review"},
       true},
      {platform::RatingAction::Rate, "", {}, true},
  };
  CompletingPuzzle puzzle;
  for (const Case& c : cases) {
    std::vector<std::string> opened;
    engine::SetUrlOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    puzzle.rating.disabled = false;
    puzzle.rating.storeReviewLink = c.link;
    puzzle.Panel()->RatingCallback(c.action);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(puzzle.rating.disabled, c.disabled);
  }
  engine::SetUrlOpener({});
}

TEST(LevelCompleteTest, LeavingWithoutAHubGoesToTheStartMenu) {
  CompletingPuzzle puzzle;
  const int games = DataManager::gameCount;
  StaticBehaviors::OnLevelComplete(nullptr);
  puzzle.harness.Step(2);
  EXPECT_EQ(puzzle.harness.Engine().ActiveScene().Name(), "StartMenu");
  EXPECT_EQ(DataManager::gameCount, games + 1);
}

}  // namespace
}  // namespace game
