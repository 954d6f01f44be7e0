// The hint controls say before the tap whether the coins reach: the
// screen's three buttons and the popup's buy button follow the balance.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "PuzzleScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzle/HintAffordance.h"
#include "game/puzzle/HintPopup.h"

namespace {

using puzzletest::Level;
using puzzletest::PuzzleScreen;

game::HintAffordance* LookOf(PuzzleScreen& puzzle, int hint) {
  return puzzle.screen->buttons[static_cast<size_t>(hint)]->Owner()->GetComponent<game::HintAffordance>();
}

// Prices of the fixture: solve 100, remove letters 40, reveal 20.
struct BalanceCase {
  int coins;
  std::array<bool, 3> shortOf;  // solve, remove, reveal
};

void PrintTo(const BalanceCase& row, std::ostream* out) { *out << row.coins << " coins"; }

class HintAffordanceTest : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(HintAffordanceTest, EachHintButtonLooksShortExactlyWhenTheBalanceIs) {
  PuzzleScreen puzzle({Level{"sun"}});
  puzzle.Settle();
  puzzle.hub->Ledger().Set(GetParam().coins);
  puzzle.harness.Step();
  for (int hint = 0; hint < 3; ++hint) {
    game::HintAffordance* look = LookOf(puzzle, hint);
    ASSERT_NE(look, nullptr);
    const bool isShort = GetParam().shortOf[static_cast<size_t>(hint)];
    EXPECT_EQ(look->LooksShort(), isShort) << "hint " << hint;
    EXPECT_EQ(look->coinIcon->sprite, isShort ? game::HintAffordance::lockSprite : "UI/coin") << "hint " << hint;
    EXPECT_EQ(look->price->color == look->shortPriceColor, isShort) << "hint " << hint;
    // Still a button: the tap is answered as always.
    EXPECT_TRUE(puzzle.screen->buttons[static_cast<size_t>(hint)]->Interactable());
  }
}

INSTANTIATE_TEST_SUITE_P(Balances, HintAffordanceTest,
                         ::testing::Values(BalanceCase{0, {true, true, true}}, BalanceCase{19, {true, true, true}},
                                           BalanceCase{20, {true, true, false}}, BalanceCase{40, {true, false, false}},
                                           BalanceCase{99, {true, false, false}},
                                           BalanceCase{100, {false, false, false}}));

TEST(HintAffordanceFollowTest, TheLookFollowsTheBalanceBothWaysAndThePopupFollowsItsHint) {
  PuzzleScreen puzzle({Level{"sun"}});
  puzzle.Settle();
  puzzle.hub->Ledger().Set(30);
  puzzle.harness.Step();
  game::HintAffordance* reveal = LookOf(puzzle, 2);
  game::HintAffordance* remove = LookOf(puzzle, 1);
  EXPECT_FALSE(reveal->LooksShort());
  EXPECT_TRUE(remove->LooksShort());

  puzzle.hub->EarnCoins(10);  // 40: the removal is in reach now
  puzzle.harness.Step();
  EXPECT_FALSE(remove->LooksShort());
  EXPECT_EQ(remove->coinIcon->sprite, "UI/coin");

  // The popup's buy button for the solve (100) is short, for the reveal not.
  puzzle.Tap(puzzle.screen->buttons[0]->Owner());
  auto* popup = puzzle.screen->hintsPanel->GetComponent<game::HintPopup>();
  ASSERT_NE(popup->buyLook.Get(), nullptr);
  EXPECT_TRUE(popup->buyLook->LooksShort());
  EXPECT_EQ(popup->buyLook->face->color, popup->buyLook->shortFaceColor);
  // A refused tap keeps the popup open and spends nothing.
  puzzle.Tap(popup->hintButton->Owner());
  puzzle.harness.RunFor(0.6);
  EXPECT_TRUE(puzzle.screen->hintsPanel->ActiveSelf());
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), 40);
  puzzle.Tap(popup->close->Owner());
  puzzle.harness.RunFor(0.3);  // the popup fades out, covering the screen till then
  puzzle.Tap(puzzle.screen->buttons[2]->Owner());
  EXPECT_FALSE(popup->buyLook->LooksShort());

  // Bought: the balance drops to 20, so the removal is out of reach again.
  puzzle.Tap(popup->hintButton->Owner());
  puzzle.harness.RunFor(0.5);
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), 20);
  EXPECT_TRUE(remove->LooksShort());
  EXPECT_FALSE(reveal->LooksShort());
}

}  // namespace
