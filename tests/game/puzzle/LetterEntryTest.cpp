/*
 * Plays the puzzle screen through taps, swipes, typed keys and direct calls to the entry
 * functions, then checks the answer row, the tiles, the sounds and the level record. Each test
 * builds its own counting puzzle, which subscribes to level completion and settles the screen
 * before the first input. Results are read back as a row string with a dot for each empty cell,
 * and as totals of sounds and vibrations. Timed effects are reached by advancing the harness by
 * frames or seconds, so the checks depend on where those advances stand. The level record and the
 * current answer are static state of the level manager, read directly after a verdict or a scene
 * change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/puzzle/UIManager.h"

namespace game {
namespace {

using puzzletest::Level;
using puzzletest::Options;
using puzzletest::PuzzleScreen;

// Compared with the cell colour by exact equality, so it must stay the same value the screen uses
// for a wrong letter.
constexpr engine::Color kRed{1, 0, 0, 1};

// A puzzle whose level completions are counted.
class CountingPuzzle : public PuzzleScreen {
 public:
  // The base constructor runs first, then the subscription, and settling comes last, so a
  // completion raised while the screen settles would be counted too. The handler captures this,
  // which ties it to the address of this object: a copied or moved puzzle would not be the one
  // counting.
  explicit CountingPuzzle(std::vector<Level> levels, Options options = {}) : PuzzleScreen(std::move(levels), options) {
    counting = UIManager::OnLevelComplete.Subscribe([this] { ++completions; });
    Settle();
  }
  int completions = 0;
  // Declared after the counter, so it is destroyed before it, and both go before the base class
  // tears down the screen.
  engine::Connection counting;
};

// For the tests that give letters back by tapping a cell or swiping across the row. With the
// default options a swipe leaves the row alone, as a later test checks.
Options WithClearButtons() {
  Options options;
  options.clearButtons = true;
  return options;
}

// The last mark belongs to the cell filled most recently: it sits on cell 0 after U and moves to
// cell 1 after N. The letters are deliberately not the answer's order, since entry goes by the
// first empty cell and not by where a letter belongs.
TEST(LetterEntryTest, EachTapFillsTheFirstEmptyCell) {
  CountingPuzzle puzzle({Level{"sun"}});
  puzzle.TapTile("U");
  EXPECT_EQ(puzzle.Row(), "U..");
  EXPECT_TRUE(puzzle.Cells()[0]->isLast);
  puzzle.TapTile("N");
  EXPECT_EQ(puzzle.Row(), "UN.");
  EXPECT_FALSE(puzzle.Cells()[0]->isLast);
  EXPECT_TRUE(puzzle.Cells()[1]->isLast);
  Letter* placed = puzzle.Cells()[1]->letterReference.Get();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Text(), "N");
  EXPECT_FALSE(placed->GetButton()->Interactable());
  EXPECT_EQ(puzzle.SoundCount("blup"), 2);
  // The two spaces are part of the logged text, so a change to the log format breaks this check.
  EXPECT_TRUE(puzzle.harness.Log().Contains("rightanserlist  sun"));
}

TEST(LetterEntryTest, TheRightAnswerCompletesTheLevelOnce) {
  CountingPuzzle puzzle({Level{"sun"}, Level{"moon"}});
  puzzle.TapTiles({"S", "U", "N"});
  EXPECT_EQ(puzzle.Row(), "SUN");
  EXPECT_TRUE(puzzle.screen->IsLevelCompleted());
  // Solved at the verdict; the celebration follows.
  EXPECT_EQ(puzzle.completions, 1);
  // The record already points to level 2 while the panel is still hidden. After the second of
  // waiting it must still be 2, which shows that the celebration does not advance it again.
  EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
  EXPECT_FALSE(puzzle.screen->levelCompletePanel->ActiveInHierarchy());
  puzzle.harness.RunFor(1);
  EXPECT_EQ(puzzle.completions, 1);
  EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
  EXPECT_TRUE(puzzle.screen->levelCompletePanel->ActiveInHierarchy());
  EXPECT_EQ(puzzle.screen->solvedAnswer->text, "SUN");
  EXPECT_EQ(puzzle.SoundCount("reward"), 1);
  EXPECT_EQ(puzzle.vibration.effects, (std::vector<int>{2}));

  // Taking a letter out and putting it back judges the row again: no second completion.
  LetterEntry::Clear(puzzle.Cells()[2]);
  // Enters the letter without a screen tap, as the completion panel is up by now. Clearing cell 2
  // freed the N tile, so the row becomes SUN again and the callback passes a second right verdict
  // to the screen.
  LetterEntry::LetterClick(puzzle.Tile("N"), puzzle.screen->letterFieldsList,
                           [&](bool ok) { puzzle.screen->CheckResult(ok); });
  puzzle.harness.RunFor(2);
  EXPECT_EQ(puzzle.completions, 1);
  EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
  EXPECT_EQ(puzzle.SoundCount("reward"), 1);

  // Continue opens the next level.
  puzzle.Tap(puzzle.screen->continueButton->Owner());
  puzzle.harness.Step(2);
  EXPECT_EQ(puzzle.harness.Engine().ActiveScene().Name(), "GameScene");
  // The next level runs in a scene of the same name, so the new answer is what proves that the
  // level changed.
  EXPECT_EQ(LevelManager::rightAnswer, "moon");
}

TEST(LetterEntryTest, AWrongAnswerFlashesRedShakesAndKeepsTheLetters) {
  CountingPuzzle puzzle({Level{"sun"}});
  engine::Transform* area = puzzle.screen->lettersFields->GetTransform();
  // Read before any letter is placed, so that the shaken and the settled position can both be
  // compared with it.
  const float rest = area->localPosition.x;
  puzzle.TapTiles({"N", "U", "S"});
  EXPECT_EQ(puzzle.Row(), "NUS");
  EXPECT_EQ(puzzle.SoundCount("WrongAns"), 0);

  // 0.5 s later: the sound, the vibration, then one cell red per frame.
  std::vector<LetterField*> cells = puzzle.Cells();
  // Counts the steps until the first cell turns red. The limit of 60 ends the loop if it never
  // does, and the range check below then fails instead of the test hanging. Half a second is about
  // 30 steps, with a little room on both sides.
  int frames = 0;
  while (cells[0]->text->color != kRed && frames < 60) {
    puzzle.harness.Step();
    ++frames;
  }
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 32);
  EXPECT_EQ(puzzle.SoundCount("WrongAns"), 1);
  EXPECT_EQ(puzzle.vibration.effects, (std::vector<int>{1}));
  // The cells turn red in order, one step apart: after the first only cell 0 is red, one step
  // later cell 1, and one more brings cell 2. An extra step anywhere in this stretch would break
  // the checks that the next cell is not red yet.
  EXPECT_NE(cells[1]->text->color, kRed);
  puzzle.harness.Step();
  EXPECT_EQ(cells[1]->text->color, kRed);
  EXPECT_NE(cells[2]->text->color, kRed);
  puzzle.harness.Step();
  EXPECT_EQ(cells[2]->text->color, kRed);
  puzzle.harness.Step(3);
  EXPECT_NE(area->localPosition.x, rest) << "the answer area shakes";

  puzzle.harness.RunFor(1.2);
  for (LetterField* cell : cells) EXPECT_EQ(cell->text->color, puzzle.screen->letterColor);
  EXPECT_FLOAT_EQ(area->localPosition.x, rest);
  EXPECT_EQ(puzzle.Row(), "NUS");
  EXPECT_EQ(puzzle.completions, 0);

  // A tap on a free decoy with every cell full places nothing and judges nothing.
  for (Letter* tile : puzzle.Tiles())
    if (tile->IsFree()) {
      // Only the first free tile is tapped. The wait after it is longer than the half second
      // before a wrong verdict sounds, so a second verdict would have raised the count above 1.
      puzzle.Tap(tile->Owner());
      break;
    }
  puzzle.harness.RunFor(1);
  EXPECT_EQ(puzzle.SoundCount("WrongAns"), 1);
  EXPECT_EQ(puzzle.Row(), "NUS");
}

// Each cell carries its wrong mark exactly while its letter is red, and
// loses it with the red; the right answer never shows one.
TEST(LetterEntryTest, TheWrongMarkComesWithTheRedAndGoesWithIt) {
  CountingPuzzle puzzle({Level{"sun"}});
  std::vector<LetterField*> cells = puzzle.Cells();
  for (LetterField* cell : cells) ASSERT_NE(cell->wrongMark.Get(), nullptr);
  puzzle.TapTiles({"N", "U", "S"});
  bool sawRed = false, sawRestore = false;
  for (int frame = 0; frame < 180; ++frame) {
    puzzle.harness.Step();
    for (LetterField* cell : cells) {
      const bool red = cell->text->color == kRed;
      // Checked for each cell on each frame and in both directions: a mark without red fails, and
      // so does red without a mark. Since the cells turn red on different frames, a mark switched
      // for the whole row at once would be caught.
      EXPECT_EQ(cell->ShowsWrong(), red) << "frame " << frame;
      sawRed |= red;
      sawRestore |= sawRed && !red;
    }
  }
  EXPECT_TRUE(sawRed);
  EXPECT_TRUE(sawRestore);
  for (LetterField* cell : cells) EXPECT_FALSE(cell->ShowsWrong());

  // The wrong letters stay in their cells, so the row must be emptied before S, U and N can be
  // tapped again.
  puzzle.screen->ClearAll();
  puzzle.TapTiles({"S", "U", "N"});
  puzzle.harness.RunFor(1);
  for (LetterField* cell : cells) EXPECT_FALSE(cell->ShowsWrong());
  EXPECT_EQ(puzzle.completions, 1);
}

TEST(LetterEntryTest, PreOpenedLettersCountAsEntered) {
  // The opening data leaves U shown in the middle cell. S then takes cell 0 and N skips to cell 2,
  // so two taps fill three cells and bring the verdict.
  CountingPuzzle puzzle({Level{"sun", "Up there", {1, 1}}});
  EXPECT_EQ(puzzle.Row(), ".U.");
  puzzle.TapTiles({"S", "N"});
  EXPECT_EQ(puzzle.Row(), "SUN");
  puzzle.harness.RunFor(1);
  EXPECT_EQ(puzzle.completions, 1);
}

TEST(LetterEntryTest, AUnicodeAnswerIsEnteredRight) {
  // The accented letter takes more than one byte in UTF-8 but must make one cell and one tile. It
  // is also upper-cased, from é in the level to É on the tile.
  CountingPuzzle puzzle({Level{"Café"}});
  puzzle.TapTiles({"C", "A", "F", "É"});
  EXPECT_EQ(puzzle.Row(), "CAFÉ");
  puzzle.harness.RunFor(1);
  EXPECT_EQ(puzzle.completions, 1);
}

TEST(LetterEntryTest, TappingAPlacedLetterGivesItBack) {
  CountingPuzzle puzzle({Level{"sun"}}, WithClearButtons());
  puzzle.TapTiles({"S", "U"});
  ASSERT_EQ(puzzle.Row(), "SU.");
  // Kept before the tap, because the cell drops its reference when it gives the letter back and
  // the tile could no longer be reached through it.
  Letter* u = puzzle.Cells()[1]->letterReference.Get();
  puzzle.Tap(puzzle.Cells()[1]->Owner());
  EXPECT_EQ(puzzle.Row(), "S..");
  EXPECT_TRUE(u->GetButton()->Interactable());
  EXPECT_FALSE(puzzle.Cells()[1]->letterReference);
  EXPECT_GE(puzzle.SoundCount("delete"), 1);
  // The emptied cell is the first empty one again.
  puzzle.TapTile("N");
  EXPECT_EQ(puzzle.Row(), "SN.");
}

TEST(LetterEntryTest, LockedCellsRefuseTaps) {
  Options options = WithClearButtons();
  // No loose tiles are on the board; the only letter in the row is the revealed S in cell 0, which
  // is locked.
  options.tilesOnBoard = 0;
  options.revealed = {0};
  CountingPuzzle puzzle({Level{"sun"}}, options);
  ASSERT_EQ(puzzle.Row(), "S..");
  engine::Transform* cell = puzzle.Cells()[0]->GetTransform();
  puzzle.Tap(puzzle.Cells()[0]->Owner());
  EXPECT_EQ(puzzle.SoundCount("wrong"), 1);
  EXPECT_EQ(puzzle.Row(), "S..");
  puzzle.harness.Step(2);
  EXPECT_NE(cell->localPosition.x, 0.0f) << "the cell shakes";
  puzzle.harness.RunFor(0.5);
  // The shake has to end at the resting position, which is x = 0 for this cell.
  EXPECT_FLOAT_EQ(cell->localPosition.x, 0);
  // The clear control leaves it too.
  puzzle.screen->ClearAll();
  EXPECT_EQ(puzzle.Row(), "S..");
}

TEST(LetterEntryTest, TheClearControlGivesEveryPlacedLetterBack) {
  // The default options are enough here: the clear control works without the setting that the
  // swipe needs.
  CountingPuzzle puzzle({Level{"moon"}}, Options{});
  puzzle.TapTiles({"M", "O"});
  const int deletes = puzzle.SoundCount("delete");
  puzzle.Tap(puzzle.harness.Find("Canvas/SafeArea/Middle/ClearButton"));
  EXPECT_EQ(puzzle.Row(), "....");
  // M and O give two sounds and the control itself adds one, so the count rises by 3. Clearing the
  // empty row afterwards adds just the control's own sound, which makes 4.
  EXPECT_EQ(puzzle.SoundCount("delete"), deletes + 3);  // one per letter, one more
  for (Letter* tile : puzzle.Tiles()) EXPECT_TRUE(tile->IsFree());
  // Nothing placed: only the sound.
  puzzle.screen->ClearAll();
  EXPECT_EQ(puzzle.SoundCount("delete"), deletes + 4);
}

TEST(LetterEntryTest, ASwipeAcrossTheCellsClearsOncePastTwoHundredPixels) {
  struct Case {
    float dx;
    const char* row;
  } cases[] = {{150, "MO.."}, {-150, "MO.."}, {250, "...."}, {-600, "...."}};
  // The distances lie on both sides of 200 pixels and in both directions: 150 keeps the letters,
  // 250 clears them. The swipe of 600 passes the limit by far, and a clear repeated during the
  // same drag would push the sound count beyond 3.
  for (const Case& c : cases) {
    CountingPuzzle puzzle({Level{"moon"}}, WithClearButtons());
    puzzle.TapTiles({"M", "O"});
    const int deletes = puzzle.SoundCount("delete");
    puzzle.Swipe(puzzle.Cells()[2]->Owner(), c.dx);
    EXPECT_EQ(puzzle.Row(), c.row) << c.dx;
    if (std::string(c.row) == "....") {
      EXPECT_EQ(puzzle.SoundCount("delete"), deletes + 3) << "cleared once";
    }
    for (LetterField* cell : puzzle.Cells()) EXPECT_FALSE(cell->isDragged);
  }
}

TEST(LetterEntryTest, WithoutClearButtonsASwipeClearsNothing) {
  CountingPuzzle puzzle({Level{"moon"}});
  puzzle.TapTiles({"M", "O"});
  puzzle.Swipe(puzzle.Cells()[2]->Owner(), 400);
  EXPECT_EQ(puzzle.Row(), "MO..");
}

// After the first call the last mark has moved back to S in cell 0, and the second call then takes
// S.
TEST(LetterEntryTest, ClearFieldTakesBackTheLastLetterThenTheOneBefore) {
  CountingPuzzle puzzle({Level{"sun"}});
  puzzle.TapTiles({"S", "U"});
  LetterEntry::ClearField(puzzle.screen->letterFieldsList);
  EXPECT_EQ(puzzle.Row(), "S..");
  EXPECT_TRUE(puzzle.Cells()[0]->isLast);
  LetterEntry::ClearField(puzzle.screen->letterFieldsList);
  EXPECT_EQ(puzzle.Row(), "...");
  EXPECT_EQ(puzzle.SoundCount("delete"), 4);  // twice per letter
}

TEST(LetterEntryTest, DisablingATileHalvesItsAlphaAndTakesItOutOfPlay) {
  CountingPuzzle puzzle({Level{"sun"}});
  Letter* tile = puzzle.Tile("S");
  engine::Image* face = tile->Owner()->GetComponentInChildren<engine::Image>(true);
  // Full alpha is required at the start, otherwise the 0.5 and the return to 1 below would not
  // show a halving and its reversal.
  ASSERT_EQ(face->color.a, 1.0f);
  LetterEntry::DisableButton(tile->GetButton());
  EXPECT_FALSE(tile->GetButton()->Interactable());
  EXPECT_FLOAT_EQ(face->color.a, 0.5f);
  LetterEntry::EnableButton(tile->GetButton());
  EXPECT_TRUE(tile->GetButton()->Interactable());
  EXPECT_FLOAT_EQ(face->color.a, 1.0f);
}

TEST(KeyboardTest, TypedLettersPressTheirTilesInAnyCase) {
  CountingPuzzle puzzle({Level{"Café"}});
  // Queued text is handled on the next step, and one step takes all the letters queued. Lower-case
  // input must find the upper-case tiles, and the later é must find É.
  engine::Input::QueueTextInput("ca");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), "CA..");
  engine::Input::QueueTextInput("Q ");  // no such tile, and a space: nothing
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), "CA..");
  engine::Input::QueueTextInput("Fé");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), "CAFÉ");
  puzzle.harness.RunFor(1);
  EXPECT_EQ(puzzle.completions, 1);
  // The solved screen takes no more letters.
  engine::Input::QueueKeyDown("Backspace");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), "CAFÉ");
}

TEST(KeyboardTest, BackspaceGivesBackTheLettersLastPlacedFirst) {
  CountingPuzzle puzzle({Level{"sun", "Up there", {1, 1}}});
  engine::Input::QueueTextInput("s");
  puzzle.harness.Step();
  engine::Input::QueueTextInput("x");
  puzzle.harness.Step();
  ASSERT_EQ(puzzle.Row(), "SU.");
  // S is in cell 0, U is locked: Backspace twice takes S and stops there.
  engine::Input::QueueKeyDown("Backspace");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), ".U.");
  engine::Input::QueueKeyDown("Backspace");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), ".U.");
  // N goes to cell 0 and S passes the locked U to cell 2, which gives the wrong answer NUS. Once
  // the wrong answer has played out, Backspace works again and takes S, then N, while U stays.
  engine::Input::QueueTextInput("ns");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), "NUS");
  puzzle.harness.RunFor(2);  // wrong: the letters stay
  engine::Input::QueueKeyDown("Backspace");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), "NU.");
  engine::Input::QueueKeyDown("Backspace");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), ".U.");
}

// Typing the whole word passes over the letters a hint already shows.
TEST(KeyboardTest, TypingTheWholeWordPassesOverThePrefilledLetters) {
  // Pairs a level with the typed text and the row expected after a single step. With U shown in
  // "sun", typing s, u, n fills cell 0, passes over the U and fills cell 2; typing just s, n gives
  // the same row. In "noon" the first o is passed over at cell 1 and the second fills cell 2.
  // Dropping both would leave NON. instead.
  struct Case {
    Level level;
    const char* typed;
    const char* row;
  };
  for (const Case& c :
       {Case{Level{"colander", "Holes", {0, 1}}, "colander", "COLANDER"},
        Case{Level{"sun", "Up there", {1, 1}}, "sun", "SUN"}, Case{Level{"sun", "Up there", {1, 1}}, "sn", "SUN"},
        // A letter for the next empty cell that happens to match the shown one still fills it.
        Case{Level{"noon", "Midday", {1, 1}}, "noon", "NOON"}}) {
    CountingPuzzle puzzle({c.level});
    engine::Input::QueueTextInput(c.typed);
    puzzle.harness.Step();
    EXPECT_EQ(puzzle.Row(), c.row) << c.typed;
  }
}

TEST(KeyboardTest, EscapeGoesBackToTheLevelGrid) {
  CountingPuzzle puzzle({Level{"sun"}});
  engine::Input::QueueKeyDown("Escape");
  puzzle.harness.Step(2);
  EXPECT_EQ(puzzle.harness.Engine().ActiveScene().Name(), "PuzzlesScene");
}

TEST(KeyboardTest, ReturnTakesTheWayOnFromTheCompletionPanelOnly) {
  CountingPuzzle puzzle({Level{"sun"}, Level{"sea"}});
  engine::Input::QueueKeyDown("Return");
  puzzle.harness.Step(2);
  // The same screen object is still the current one, so Return neither reloaded the scene nor left
  // it.
  EXPECT_EQ(UIManager::Instance(), puzzle.screen) << "no panel, nothing to continue";
  engine::Input::QueueTextInput("sun");
  puzzle.harness.RunFor(1.5);
  ASSERT_EQ(puzzle.completions, 1);
  ASSERT_TRUE(puzzle.screen->levelCompletePanel->ActiveInHierarchy());
  engine::Input::QueueKeyDown("Return");
  puzzle.harness.Step(2);
  EXPECT_EQ(puzzle.harness.Engine().ActiveScene().Name(), "GameScene");
  // The scene name is the same before and after, so the answer of the second level shows that
  // Return moved on.
  EXPECT_EQ(LevelManager::rightAnswer, "sea");
}

TEST(KeyboardTest, TheBackButtonGoesBackToTheLevelGrid) {
  CountingPuzzle puzzle({Level{"sun"}});
  puzzle.Tap(puzzle.screen->backBtn->Owner());
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.harness.Engine().ActiveScene().Name(), "PuzzlesScene");
}

}  // namespace
}  // namespace game
