// The three hints of the puzzle screen bought with coins through the hint
// popup: what they cost, what they do to the board and what they report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PuzzleScreen.h"
#include "engine/ui/Image.h"
#include "game/puzzle/HintPopup.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/StaticBehaviors.h"

namespace {

using puzzletest::Level;
using puzzletest::PuzzleScreen;

// Prices of the fixture: solve 100, remove letters 40, reveal 20.
constexpr int kPrices[] = {100, 40, 20};

struct Used {
  int hint;
  std::vector<int> data;
};

class Hints {
 public:
  explicit Hints(std::vector<Level> levels, int coins) : puzzle(std::move(levels)) {
    puzzle.Settle();
    puzzle.hub->Ledger().Set(coins);
    links.push_back(game::UIManager::OnHintUsed.Subscribe([this](int hint, std::vector<int> data) {
      used.push_back({hint, std::move(data)});
    }));
    links.push_back(game::UIManager::OnLevelComplete.Subscribe([this] { ++completions; }));
  }

  game::HintPopup* Popup() const { return puzzle.screen->hintsPanel->GetComponent<game::HintPopup>(); }
  bool PopupOpen() const { return puzzle.screen->hintsPanel->ActiveInHierarchy(); }
  // Presses the hint's button on the screen, then the popup's buy button.
  void Buy(int hint) {
    puzzle.Tap(puzzle.screen->buttons[static_cast<size_t>(hint)]->Owner());
    ASSERT_TRUE(PopupOpen());
    puzzle.Tap(Popup()->hintButton->Owner());
  }
  int LockedCells() const {
    int n = 0;
    for (game::LetterField* cell : puzzle.Cells()) n += cell->isLocked && !cell->isEmpty ? 1 : 0;
    return n;
  }
  int FreeTiles() const {
    int n = 0;
    for (game::Letter* tile : puzzle.Tiles()) n += tile->GetButton()->Interactable() ? 1 : 0;
    return n;
  }

  PuzzleScreen puzzle;
  std::vector<Used> used;
  int completions = 0;
  std::vector<engine::Connection> links;
};

TEST(HintsTest, PopupShowsTheHint) {
  const std::pair<std::string, std::string> shown[] = {{"SOLVE PUZZLE", "Hints/solve_puzzle"},
                                                       {"REMOVE LETTERS", "Hints/remove_letters"},
                                                       {"REVEAL LETTER", "Hints/reveal_letter"}};
  Hints hints({Level("cat")}, 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    hints.puzzle.Tap(hints.puzzle.screen->buttons[static_cast<size_t>(i)]->Owner());
    ASSERT_TRUE(hints.PopupOpen());
    game::HintPopup* popup = hints.Popup();
    EXPECT_EQ(popup->index, i);
    EXPECT_EQ(popup->hintText->text, shown[i].first);
    EXPECT_EQ(popup->hintImage->sprite, shown[i].second);
    EXPECT_EQ(popup->coinText->text, "USE " + std::to_string(kPrices[i]));
    hints.puzzle.Tap(popup->close->Owner());
    EXPECT_FALSE(hints.PopupOpen());
  }
}

// With a balance equal to the price each hint is granted and paid once.
TEST(HintsTest, EachHintWithEnoughCoins) {
  for (int hint = 0; hint < 3; ++hint) {
    SCOPED_TRACE(hint);
    Hints hints({Level("cat")}, kPrices[hint]);
    hints.Buy(hint);
    EXPECT_FALSE(hints.PopupOpen());
    EXPECT_EQ(hints.puzzle.hub->GetCoinsCount(), 0);
    ASSERT_EQ(hints.used.size(), 1u);
    EXPECT_EQ(hints.used[0].hint, hint);
    EXPECT_EQ(hints.used[0].data, game::LevelManager::revealedLetterIndex);
    switch (hint) {
      case 0:
        // The first reveal happened before the event.
        EXPECT_EQ(hints.used[0].data.size(), 1u);
        EXPECT_EQ(game::LevelManager::infoTosave->lettersOppened, 1);
        hints.puzzle.harness.RunFor(3);
        EXPECT_EQ(hints.puzzle.Row(), "CAT");
        EXPECT_EQ(hints.completions, 1);
        break;
      case 1:
        EXPECT_FALSE(hints.puzzle.screen->buttons[1]->Interactable());
        EXPECT_TRUE(game::LevelManager::infoTosave->isLettersRemoved);
        // C, A, T stay; of the nine decoys at most three (two entries left).
        EXPECT_NE(hints.puzzle.Tile("C"), nullptr);
        EXPECT_NE(hints.puzzle.Tile("A"), nullptr);
        EXPECT_NE(hints.puzzle.Tile("T"), nullptr);
        EXPECT_LE(hints.FreeTiles(), 3 + 3);
        EXPECT_EQ(hints.puzzle.Row(), "...");
        break;
      case 2:
        EXPECT_EQ(hints.LockedCells(), 1);
        ASSERT_EQ(hints.used[0].data.size(), 1u);
        EXPECT_TRUE(hints.puzzle.Cells()[static_cast<size_t>(hints.used[0].data[0])]->isLocked);
        ASSERT_TRUE(game::LevelManager::infoTosave->revealedLettersIndex.has_value());
        EXPECT_EQ(*game::LevelManager::infoTosave->revealedLettersIndex, hints.used[0].data);
        break;
    }
  }
}

// One coin short: the popup stays, shakes its advertisement button and
// vibrates; nothing is spent, done or reported.
TEST(HintsTest, NotEnoughCoins) {
  for (int hint = 0; hint < 3; ++hint) {
    SCOPED_TRACE(hint);
    Hints hints({Level("cat")}, kPrices[hint] - 1);
    const int freeBefore = hints.FreeTiles();
    hints.Buy(hint);
    EXPECT_TRUE(hints.PopupOpen());
    EXPECT_EQ(hints.puzzle.hub->GetCoinsCount(), kPrices[hint] - 1);
    EXPECT_TRUE(hints.used.empty());
    EXPECT_EQ(hints.puzzle.vibration.effects, (std::vector<int>{1}));
    EXPECT_EQ(hints.puzzle.SoundCount("coins"), 0);
    EXPECT_EQ(hints.puzzle.Row(), "...");
    EXPECT_EQ(hints.FreeTiles(), freeBefore);
    EXPECT_TRUE(hints.puzzle.screen->buttons[1]->Interactable());
    hints.puzzle.harness.RunFor(1);
    EXPECT_EQ(hints.puzzle.Row(), "...");
  }
}

TEST(HintsTest, RevealTwiceThenOnAFullBoard) {
  Hints hints({Level("cat")}, 100);
  hints.Buy(2);
  hints.Buy(2);
  EXPECT_EQ(hints.puzzle.hub->GetCoinsCount(), 100 - 2 * 20);
  EXPECT_EQ(hints.LockedCells(), 2);
  ASSERT_EQ(hints.used.size(), 2u);
  EXPECT_EQ(hints.used[1].data.size(), 2u);
  EXPECT_NE(hints.used[1].data[0], hints.used[1].data[1]);
  EXPECT_EQ(hints.completions, 0);

  // The last cell by hand: the board is full, a further reveal costs nothing.
  const std::vector<game::LetterField*> cells = hints.puzzle.Cells();
  for (size_t p = 0; p < cells.size(); ++p)
    if (cells[p]->isEmpty) hints.puzzle.TapTile(std::string(1, "CAT"[p]));
  EXPECT_EQ(hints.puzzle.Row(), "CAT");
  hints.puzzle.screen->UseHint(2);
  EXPECT_EQ(hints.puzzle.hub->GetCoinsCount(), 60);
  EXPECT_EQ(hints.LockedCells(), 2);
}

// Wrong letters placed first go back; every cell of a two-word answer is
// filled once, the right verdict comes once and the sequence then ends
// although the remaining-letters list still holds the space.
TEST(HintsTest, SolveCompletesOnceAndEnds) {
  Hints hints({Level("ice tea")}, 100);
  hints.puzzle.TapTiles({"A", "E"});
  ASSERT_EQ(hints.puzzle.Row(), "AE....");
  hints.Buy(0);
  // Well before the completion starts (half a second after the verdict).
  hints.puzzle.harness.RunFor(0.3);
  EXPECT_EQ(hints.puzzle.Row(), "ICETEA");
  // One pass per cell, none after the board was full.
  const auto passes = [&] {
    const auto& lines = hints.puzzle.harness.Log().Lines();
    return std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& line) {
      return line.text.starts_with("before reveal rightanslist");
    });
  };
  EXPECT_EQ(passes(), 6);
  EXPECT_EQ(game::LevelManager::rightAnswerList.size(), 1u);
  hints.puzzle.harness.Step(10);
  EXPECT_EQ(passes(), 6);
  // The right verdict moved the level on at once, with a fresh record.
  EXPECT_TRUE(game::LevelManager::revealedLetterIndex.empty());
  EXPECT_EQ(game::LevelManager::infoTosave->currentLevel, 2);
  EXPECT_EQ(game::LevelManager::infoTosave->lettersOppened, 0);
  hints.puzzle.harness.RunFor(4);
  EXPECT_EQ(hints.completions, 1);
  EXPECT_EQ(hints.puzzle.SoundCount("WrongAns"), 0);
  EXPECT_EQ(hints.puzzle.hub->GetCoinsCount(), 0);
}

TEST(HintsTest, RemoveLettersDisablesTheButtonAcrossAReopen) {
  Hints hints({Level("cat"), Level("dog")}, 40);
  hints.Buy(1);
  ASSERT_FALSE(hints.puzzle.screen->buttons[1]->Interactable());

  hints.puzzle.harness.LoadScene("GameScene");
  hints.puzzle.harness.Step();
  hints.puzzle.screen = game::UIManager::Instance();
  hints.puzzle.Settle();
  EXPECT_FALSE(hints.puzzle.screen->buttons[1]->Interactable());
  EXPECT_NE(hints.puzzle.Tile("C"), nullptr);
  EXPECT_NE(hints.puzzle.Tile("A"), nullptr);
  EXPECT_NE(hints.puzzle.Tile("T"), nullptr);
  EXPECT_LE(hints.FreeTiles(), 3 + 3);
}

// The same removal given by a reward rather than coins leaves the button usable.
TEST(HintsTest, RemoveWithoutCoinsKeepsTheButton) {
  Hints hints({Level("cat")}, 0);
  game::UIManager* screen = hints.puzzle.screen;
  game::StaticBehaviors::RemoveWrongLetters(screen->letterFieldsList, screen->letterList,
                                            game::LevelManager::rightAnswerList);
  EXPECT_TRUE(screen->buttons[1]->Interactable());
  EXPECT_LE(hints.FreeTiles(), 3 + 3);
  EXPECT_TRUE(hints.used.empty());
}

}  // namespace
