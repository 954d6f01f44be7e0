/*
 * Checks the two share buttons around a solved puzzle against a fake share sheet. SolvedPuzzle
 * enters the answer, waits for the completion panel and puts its share offer up; the tests then
 * press the button and let frames run until the coins have landed. The button on the puzzle screen
 * itself must slide away once the level is solved.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PuzzleScreen.h"
#include "engine/core/Utf8.h"
#include "game/data/GameSettings.h"
#include "game/puzzle/LevelCompletePanel.h"
#include "game/puzzle/LevelManager.h"
#include "game/services/GameplayShareBtn.h"
#include "platform/Services.h"
#include "platform/share/FakeShareSheet.h"

namespace game {
namespace {

struct FakeSheet {
  FakeSheet() { platform::Services::SetShareSheet(&sheet); }
  // Services keeps the address of the member, so it is taken out before the member is destroyed.
  ~FakeSheet() { platform::Services::SetShareSheet(nullptr); }
  platform::FakeShareSheet sheet;
};

// A solved level with its completion panel up, the share offer shown.
struct SolvedPuzzle : FakeSheet, puzzletest::PuzzleScreen {
  // FakeSheet is the first base, so the fake is registered before the screen is built and removed
  // only after the screen is gone.
  SolvedPuzzle() : PuzzleScreen({puzzletest::Level{"sun", "I rise."}, puzzletest::Level{"sea"}}) {
    GameSettings::Set({{"store", {{"webAddress", "https://store.example"}, {"packageIdentifier", "com.example.q"}}}});
    Settle();
    LevelManager::completeLvlCoins = 5;
    // Read before the solve, so later sums include both payments: 5 for the level and 5 for the
    // share make 10.
    coins = hub->GetCoinsCount();
    for (char32_t c : engine::Utf8::Decode(LevelManager::rightAnswer))
      TapTile(engine::Utf8::ToUpper(engine::Utf8::Encode(c)));
    harness.RunFor(1);
    panel = screen->levelCompletePanel->GetComponent<LevelCompletePanel>();
    // Sets both buttons by hand, so the tests do not depend on which offer the panel chose.
    panel->shareButton->Owner()->SetActive(true);
    panel->doubleCoinButton->Owner()->SetActive(false);
  }
  // The settings are shared by the whole program, so they are emptied for later tests.
  ~SolvedPuzzle() { GameSettings::Set(nlohmann::json::object()); }

  LevelCompletePanel* panel = nullptr;
  int coins = 0;
};

TEST(LevelCompleteShareTest, SharingTheSolvedPuzzlePaysTheRewardOnceMore) {
  SolvedPuzzle puzzle;
  ASSERT_TRUE(puzzle.panel->Owner()->ActiveInHierarchy());
  // Two presses before the frame ends: still one share, one payment.
  puzzle.panel->shareButton->Press();
  puzzle.panel->shareButton->Press();
  puzzle.harness.Step();
  ASSERT_EQ(puzzle.sheet.shares.size(), 1u);
  const platform::FakeShareSheet::Share& share = puzzle.sheet.shares[0];
  EXPECT_EQ(share.fileName, "puzzleScreen");
  EXPECT_EQ(share.message,
            "Just solved this tricky puzzle!😎\nhttps://store.example/store/apps/details?id=com.example.q");
  EXPECT_EQ(share.subject, "");
  EXPECT_TRUE(share.frameDrawn);
  EXPECT_FALSE(puzzle.panel->shareButton->Owner()->ActiveSelf());

  // The level's flight and the share's both land: twice the reward.
  puzzle.harness.RunFor(5);
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), puzzle.coins + 10);
  // Calls the method directly because the button is hidden by now; the method itself must refuse a
  // second payment.
  puzzle.panel->ShareToDoubleCoins();
  puzzle.harness.RunFor(5);
  EXPECT_EQ(puzzle.sheet.shares.size(), 1u);
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), puzzle.coins + 10);
}

TEST(LevelCompleteShareTest, ThePuzzleScreensShareButtonSlidesOutAndGoesOnCompletion) {
  FakeSheet fake;
  puzzletest::PuzzleScreen puzzle({puzzletest::Level{"sun"}});
  engine::Object* button = puzzle.screen->shareButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveSelf());
  auto* share = button->GetComponent<GameplayShareBtn>();
  // Set by hand so that completion finds a button to slide out.
  share->isOnScreen = true;
  puzzle.Settle();
  for (const char* letter : {"S", "U", "N"}) puzzle.TapTile(letter);
  puzzle.harness.RunFor(0.7);
  EXPECT_FALSE(share->isOnScreen);
  EXPECT_TRUE(share->IsSliding());
  puzzle.harness.RunFor(1.5);
  EXPECT_FALSE(button->ActiveSelf());
}

}  // namespace
}  // namespace game
