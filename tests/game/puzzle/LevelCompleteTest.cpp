#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleScreen.h"
#include "engine/io/OpenUrl.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/puzzle/LevelCompletePanel.h"
#include "game/puzzle/LevelManager.h"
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
  UIManager::OnLevelComplete.Subscribe(puzzle.screen, [&] { ++completions; });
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
