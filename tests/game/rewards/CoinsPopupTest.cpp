/*
 * Drives the coin offer of a puzzle screen through real taps: opening it, closing it, and a reward
 * whose coins are credited as they land. Each test builds its own one-level PuzzleScreen and
 * settles it before the first tap, so no state passes between them. The tap tests judge sounds by
 * the difference around one tap, because opening the popup may play sounds too.
 */
#include <gtest/gtest.h>

#include "../puzzle/PuzzleScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/puzzle/UIManager.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/rewards/CoinsPopup.h"
#include "game/screens/StaticBehaviors.h"

namespace game {
namespace {

using puzzletest::Level;
using puzzletest::PuzzleScreen;

engine::Object* EarnCoinsPanel(PuzzleScreen& puzzle) { return puzzle.screen->earnCoinsPanel.Get(); }

TEST(CoinsPopupTest, ThePlusOpensTheOfferAndCloseHidesIt) {
  PuzzleScreen puzzle({Level{"sun"}});
  puzzle.Settle();
  engine::Object* panel = EarnCoinsPanel(puzzle);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());

  puzzle.Tap(puzzle.screen->earnCoins->Owner());
  ASSERT_TRUE(panel->ActiveSelf());
  auto* popup = panel->GetComponent<CoinsPopup>();
  EXPECT_EQ(popup->titleText->text, "Earn 25 Coins");
  EXPECT_EQ(popup->titleImage->sprite, "earn_coins");

  const int blups = puzzle.SoundCount("blup");
  puzzle.Tap(popup->close->Owner());
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(puzzle.SoundCount("blup") - blups, 1);
}

TEST(CoinsPopupTest, ReopeningNeverDoublesAHandler) {
  PuzzleScreen puzzle({Level{"sun"}});
  puzzle.Settle();
  engine::Object* panel = EarnCoinsPanel(puzzle);
  auto* popup = panel->GetComponent<CoinsPopup>();
  // Three open and close rounds come before the measured one. If each opening added a handler, the
  // fourth close would play four blups instead of one.
  for (int i = 0; i < 3; ++i) {
    puzzle.Tap(puzzle.screen->earnCoins->Owner());
    ASSERT_TRUE(panel->ActiveSelf());
    puzzle.Tap(popup->close->Owner());
  }
  puzzle.Tap(puzzle.screen->earnCoins->Owner());
  const int blups = puzzle.SoundCount("blup");
  puzzle.Tap(popup->close->Owner());
  EXPECT_EQ(puzzle.SoundCount("blup") - blups, 1);
  // The close tap hid the popup, so it is opened again before the watch button can be checked in
  // the same way.
  puzzle.Tap(puzzle.screen->earnCoins->Owner());
  const int before = puzzle.SoundCount("blup");
  puzzle.Tap(popup->watchAd->Owner());
  EXPECT_EQ(puzzle.SoundCount("blup") - before, 1);
}

TEST(CoinsPopupTest, ARewardFliesToTheCounterAndClosesThePopup) {
  PuzzleScreen puzzle({Level{"sun"}});
  puzzle.Settle();
  puzzle.Tap(puzzle.screen->earnCoins->Owner());
  const int before = puzzle.hub->GetCoinsCount();
  puzzle.screen->RewardEarnCoin(CoinsPopup::kRewardCoins);
  // Closed at once for the game; the picture fades out.
  EXPECT_FALSE(engine::PopupTransition::IsOpen(EarnCoinsPanel(puzzle)));
  // Nothing is credited before the coins land; then one per landing.
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), before);
  // Long enough for the faded panel to go inactive, too short for all the coins to land. The early
  // count is therefore only bounded from above, not fixed.
  puzzle.harness.RunFor(0.3);
  EXPECT_FALSE(EarnCoinsPanel(puzzle)->ActiveSelf());
  const int early = puzzle.hub->GetCoinsCount() - before;
  EXPECT_LT(early, CoinsPopup::kRewardCoins);
  puzzle.harness.RunFor(2);
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), before + CoinsPopup::kRewardCoins);
  // One sound for each coin, counted from the start of the screen, so a coin sound played before
  // the reward would fail here as well.
  EXPECT_EQ(puzzle.SoundCount("coins"), CoinsPopup::kRewardCoins);
  // They landed on the counter.
  const engine::Vec3 counter = puzzle.screen->coinText->GetTransform()->Position();
  const auto& queue = CoinAnimationManager::Instance()->coinsQueue;
  const engine::Vec3 last = queue.back()->GetTransform()->Position();
  EXPECT_NEAR(last.x, counter.x, 1e-3);
  EXPECT_NEAR(last.y, counter.y, 1e-3);
  EXPECT_EQ(puzzle.screen->coinText->GetComponent<engine::Text>()->text,
            StaticBehaviors::CoinsText(puzzle.hub->GetCoinsCount()));
}

}  // namespace
}  // namespace game
