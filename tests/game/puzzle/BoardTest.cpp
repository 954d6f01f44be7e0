/*
 * Checks the puzzle screen from the layout of the answer to the moment the screen is left.
 * BareScreen fills LevelManager's static fields by hand and calls AnswerRows and TileBoard
 * directly, which suits tests of row breaks, opened ranges and a single restore. PuzzleScreen
 * brings up a whole level from a list of levels and options, for tiles, riddle, captions, saved
 * state and hints. Because LevelManager's fields are static, Lay sets the ones it needs before
 * each build. Whatever unfolds over time is observed by advancing the harness with Step, RunFor or
 * Settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/puzzle/AnswerRows.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LettersBoard.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/puzzle/TileBoard.h"
#include "game/puzzle/TypeWriterEffect.h"
#include "game/puzzle/UIManager.h"
#include "game/scenes/GameScene.h"
#include "support/SignalTestAccess.h"

namespace game {
namespace {

using puzzletest::Level;
using puzzletest::Options;
using puzzletest::PuzzleScreen;

std::vector<char32_t> Chars(const std::string& text) {
  const std::u32string decoded = engine::Utf8::Decode(text);
  return {decoded.begin(), decoded.end()};
}

// The inverse of Chars: code points back to UTF-8, so that lists can be compared with plain
// literals.
std::string Text(const std::vector<char32_t>& letters) {
  return engine::Utf8::Encode(std::u32string_view(letters.data(), letters.size()));
}

// The puzzle screen's templates, an answer area and a board, laid out by
// the screen's own collaborators without a screen, a level state or a data
// hub: the layout on its own.
class Host : public engine::Behaviour {};

class BareScreen {
 public:
  BareScreen() {
    harness.Backend().SetScreenSize(1080, 1920);
    engine::Engine::ConstructionScope scope(harness.Engine());
    engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
    area = engine::UI::CreateElement("AnswerArea", canvas);
    static_cast<engine::RectTransform*>(area->GetTransform())->Place({0.5f, 0.5f}, {0, 200}, {1000, 460});
    area->AddComponent<engine::GridLayout>();
    board = engine::UI::CreateElement("Board", canvas);
    static_cast<engine::RectTransform*>(board->GetTransform())->Place({0.5f, 0.5f}, {0, -400}, {1000, 380});
    board->AddComponent<engine::GridLayout>()->padding = {22, 22, 22, 22};
    board->AddComponent<LettersBoard>();
    // A behaviour with nothing of its own, there because tile creation takes a host and the
    // restore sequence has to be started on one.
    host = engine::Object::Create("Host")->AddComponent<Host>();
  }

  // Lays out `answer` (any case) with an optional pre-open range.
  void Lay(const std::string& answer, std::vector<int> range = {}) {
    // The lower-case answer is kept in three shapes. For "ab cd" the text and the list have five
    // entries with the space, the version without spaces has four. Range positions refer to the
    // five, cell indices to the four.
    LevelManager::rightAnswer = engine::Utf8::ToLower(answer);
    LevelManager::rightAnswerNoSpaces = LevelManager::rightAnswer;
    std::erase(LevelManager::rightAnswerNoSpaces, ' ');
    LevelManager::rightAnswerList = Chars(LevelManager::rightAnswer);
    LevelManager::openLetterFieldsIndex = range.empty() ? nullptr : std::make_shared<std::vector<int>>(range);
    AnswerRows::OpenRange open;
    // A range is a start position and a number of letters: {2, 3} covers positions 2, 3 and 4.
    // Without one, `open` keeps its default.
    if (range.size() >= 2) open = {range[0], range[1]};
    const UIManager::Template row = BuildAnswerRow;
    const UIManager::Template cell = BuildLetterCell;
    // The same list goes in twice, as the letters to lay out and as the list that loses the opened
    // ones. After the call rightAnswerList therefore holds what is still to be found.
    cells = rows.Build({area, row, cell}, LevelManager::rightAnswerList, open, false, LevelManager::rightAnswerList);
  }

  std::vector<engine::Ref<Letter>> Tiles(const std::vector<char32_t>& letters) const {
    // The tile callback is empty, since there is no screen here to act on a tile.
    return TileBoard::Create(board, BuildLetterTile, letters, host, [](Letter*) {});
  }

  // Each row as the answer letters of its cells, "_" for a gap.
  std::vector<std::string> Rows() const {
    // Cells come back in answer order without spaces, so a cell's index in `cells` is also its
    // letter's index in this string. For "ab cd" the first cell of the second row is number 2,
    // which reads "C".
    const std::u32string answer = engine::Utf8::Decode(LevelManager::rightAnswerNoSpaces);
    std::vector<std::string> shown;
    for (size_t r = 0; r < area->ChildCount(); ++r) {
      engine::Object* row = area->Child(r);
      std::string text;
      for (size_t k = 0; k < row->ChildCount(); ++k) {
        auto* field = row->Child(k)->GetComponent<LetterField>();
        // A gap has no LetterField, so the search for it finds nothing and the row shows "_".
        auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& ref) { return ref.Get() == field; });
        text += it == cells.end()
                    ? std::string("_")
                    : engine::Utf8::Encode(engine::Utf8::ToUpper(answer[static_cast<size_t>(it - cells.begin())]));
      }
      shown.push_back(text);
    }
    return shown;
  }

  // The cells' letters, "." for an empty one.
  std::string Shown() const {
    // Reads what the cells display, while Rows reads what they stand for.
    std::string shown;
    for (const auto& ref : cells) shown += ref->isEmpty ? "." : ref->text->text;
    return shown;
  }

  headless::Harness harness;
  engine::Object* area = nullptr;
  engine::Object* board = nullptr;
  Host* host = nullptr;
  AnswerRows rows;
  std::vector<engine::Ref<LetterField>> cells;
};

struct RowCase {
  const char* name;
  const char* answer;
  // One string per row from the top, upper case, with "_" where a gap stands between two words.
  std::vector<std::string> rows;
};

class RowLayoutTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowLayoutTest, BreaksTheAnswerIntoRows) {
  const RowCase& c = GetParam();
  BareScreen bare;
  bare.Lay(c.answer);
  EXPECT_EQ(bare.Rows(), c.rows);
  // Counts bytes other than "_", which equals the number of letters as long as the cases stay in
  // ASCII.
  size_t letters = 0;
  for (const auto& row : c.rows)
    letters += static_cast<size_t>(std::count_if(row.begin(), row.end(), [](char ch) { return ch != '_'; }));
  EXPECT_EQ(bare.cells.size(), letters) << "one cell per letter; gaps are no cells";
  for (const auto& ref : bare.cells) {
    // No range was given, so the layout must not fill or lock a cell.
    EXPECT_TRUE(ref->isEmpty);
    EXPECT_FALSE(ref->isLocked);
  }
}

// The space counts towards the limit of eight for words sharing a row: "abc defg" is 3 + 1 + 4 = 8
// and stays together, while "abcd efgh" comes to 9 and splits. A single word may fill nine cells.
// A longer one runs on into the next rows, so 25 letters break into 9, 10 and 6.
INSTANTIATE_TEST_SUITE_P(
    Answers, RowLayoutTest,
    ::testing::Values(RowCase{"OneWord", "sun", {"SUN"}}, RowCase{"TwoWords", "ab cd", {"AB", "CD"}},
                      RowCase{"ThreeShortWordsShareTheFirstRow", "a big elephant", {"A_BIG", "ELEPHANT"}},
                      RowCase{"ThreeWordsWithALongStart", "tiger and lion", {"TIGER", "AND_LION"}},
                      RowCase{"ExactlyEightGoesTogether", "abc defg hi", {"ABC_DEFG", "HI"}},
                      RowCase{"NineSplits", "abcd efgh ij", {"ABCD", "EFGH_IJ"}},
                      RowCase{"NineLettersFillARow", "chocolate cake", {"CHOCOLATE", "CAKE"}},
                      RowCase{"LongWordOverflows", "abcdefghijklmnopqrstuvwxy", {"ABCDEFGHI", "JKLMNOPQRS", "TUVWXY"}},
                      RowCase{"FurtherWordsShareARow", "a cat in the hat", {"A_CAT", "IN", "THE_HAT"}},
                      RowCase{"FurtherWordsAfterALongStart", "elephant and big cat", {"ELEPHANT", "AND_BIG", "CAT"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct RangeCase {
  const char* name;
  const char* answer;
  // Start position, with spaces counted, then the number of letters. Empty opens nothing.
  std::vector<int> range;
  const char* shown;      // cells after the layout
  const char* remaining;  // LevelManager::rightAnswerList after it
};

class PreOpenTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PreOpenTest, OpensTheRangeLockedAndTakesItFromTheRemainingLetters) {
  const RangeCase& c = GetParam();
  BareScreen bare;
  bare.Lay(c.answer, c.range);
  EXPECT_EQ(bare.Shown(), c.shown);
  EXPECT_EQ(Text(LevelManager::rightAnswerList), c.remaining);
  // Filled and locked must go together: an opened letter is fixed, and an empty cell stays free
  // for the player.
  for (const auto& ref : bare.cells) EXPECT_EQ(ref->isLocked, !ref->isEmpty);
}

// In "banana" the range {2, 3} opens N, A, N and leaves b, a, a. In the overflow case {5, 4}
// covers positions 5 to 8, F to I, and 8 is the last cell of the nine in the first row. J, the
// first cell of the next row, therefore opens too, and five letters leave the list instead of
// four.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PreOpenTest,
    ::testing::Values(RangeCase{"Banana", "banana", {2, 3}, "..NAN.", "baa"},
                      RangeCase{"NoRange", "banana", {}, "......", "banana"},
                      // The space counts: positions 3 and 4 are the second word.
                      RangeCase{"SecondWord", "ab cd", {3, 2}, "..CD", "ab "},
                      RangeCase{"FirstLetter", "ice cream", {0, 1}, "I.......", "ce cream"},
                      // A row opened because the one before was full takes its
                      // first cell when the range ends right there.
                      RangeCase{"OverflowCellAtTheEnd", "abcdefghijklmnop", {5, 4}, ".....FGHIJ......", "abcdeklmnop"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// With the setting off, a cell has no Button component at all, rather than a disabled one.
TEST(BoardTest, CellButtonsFollowTheClearButtonsSetting) {
  for (bool clearButtons : {false, true}) {
    Options options;
    options.clearButtons = clearButtons;
    PuzzleScreen puzzle({Level{"sun"}}, options);
    for (LetterField* cell : puzzle.Cells())
      EXPECT_EQ(cell->GetComponent<engine::Button>() != nullptr, clearButtons) << clearButtons;
  }
}

// The board size is a minimum: decoys fill up to 12, but an answer of 17 letters gets 17 tiles.
TEST(BoardTest, TheBoardHoldsTheAnswerLettersAndDecoysUpperCased) {
  struct Case {
    const char* answer;
    int board;
    size_t tiles;
    std::vector<std::string> mustHave;
  } cases[] = {{"Kettle", 12, 12, {"K", "E", "T", "T", "L", "E"}},
               {"Ice cream", 12, 12, {"I", "C", "E", "C", "R", "E", "A", "M"}},
               {"abcdefghijklmnopq", 12, 17, {}},
               {"Café", 12, 12, {"C", "A", "F", "É"}}};
  for (const Case& c : cases) {
    Options options;
    options.tilesOnBoard = c.board;
    PuzzleScreen puzzle({Level{c.answer}}, options);
    std::vector<std::string> letters;
    for (Letter* tile : puzzle.Tiles()) {
      letters.push_back(tile->Text());
      // Upper-casing again must change nothing, which also covers the decoys and letters such as
      // É.
      EXPECT_EQ(tile->Text(), engine::Utf8::ToUpper(tile->Text()));
      EXPECT_TRUE(engine::Utf8::IsSingleCodePoint(tile->Text()));
    }
    EXPECT_EQ(letters.size(), c.tiles) << c.answer;
    for (const std::string& wanted : c.mustHave) {
      auto it = std::find(letters.begin(), letters.end(), wanted);
      ASSERT_NE(it, letters.end()) << c.answer << " lacks " << wanted;
      // Each match is used up, so a repeated letter needs a tile of its own: "Kettle" passes with
      // two E and two T tiles, not with one of each.
      letters.erase(it);
    }
    // Compared in code points, so "Café" has four cells although it takes five bytes.
    EXPECT_EQ(puzzle.Cells().size(), engine::Utf8::Length(LevelManager::rightAnswerNoSpaces));
  }
}

TEST(BoardTest, TilesAppearOneAfterAnotherThenAcceptTaps) {
  PuzzleScreen puzzle({Level{"sun"}});
  const std::vector<Letter*> tiles = puzzle.Tiles();
  ASSERT_EQ(tiles.size(), 12u);
  // The first tile came in with the level, the next ones 0.06 s apart.
  EXPECT_TRUE(tiles[0]->IsShown());
  EXPECT_FALSE(tiles[1]->IsShown());
  EXPECT_FALSE(tiles.back()->IsShown());
  // At 0.06 s apart, tile 5 is due after 0.30 s and tile 8 after 0.48 s, so 0.4 s falls between
  // them with some margin for the length of a step.
  puzzle.harness.RunFor(0.4);
  EXPECT_TRUE(tiles[5]->IsShown());
  EXPECT_FALSE(tiles[8]->IsShown());
  puzzle.Settle();
  for (Letter* tile : tiles) {
    EXPECT_TRUE(tile->IsShown());
    // Shown is not enough: once the board has settled, a tile must also be free to take and fully
    // opaque.
    EXPECT_TRUE(tile->IsFree());
    EXPECT_EQ(tile->Owner()->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  }
}

TEST(BoardTest, TheRiddleIsTypedOutAndTheCaptionsFilled) {
  PuzzleScreen puzzle({Level{"sun", "Hot and up"}});
  engine::Text* riddle = puzzle.screen->taskText.Get();
  ASSERT_NE(riddle, nullptr);
  // The element holds the whole riddle from the start and shows ever more of it.
  EXPECT_EQ(riddle->text, "Hot and up");
  EXPECT_EQ(riddle->VisibleText(), "");  // typed from empty
  std::vector<std::string> states{riddle->VisibleText()};
  for (int i = 0; i < 60; ++i) {
    puzzle.harness.Step();
    // Typing must leave the text itself alone and move just the visible part.
    EXPECT_EQ(riddle->text, "Hot and up");
    EXPECT_EQ(TypeWriterEffect::instance->currentText, riddle->VisibleText());
    // Records a state when it differs from the last, so steps that reveal nothing new do not
    // count.
    if (riddle->VisibleText() != states.back()) states.push_back(riddle->VisibleText());
  }
  // "Hot and up" has ten characters, which with the empty start makes eleven states. A step that
  // revealed two characters at once would leave fewer.
  ASSERT_EQ(states.size(), 11u);  // empty to full, one character at a time
  EXPECT_EQ(states[3], "Hot");
  EXPECT_EQ(states.back(), "Hot and up");
  // When typing ends the limit is back at -1, with the whole text visible.
  EXPECT_EQ(riddle->visibleCharacters, -1);
  // The level number appears in the level caption, while this text stays empty.
  EXPECT_EQ(puzzle.screen->taskLevel->text, "");
  EXPECT_EQ(puzzle.screen->levelCaption->text, "Level 1");
  EXPECT_EQ(puzzle.screen->categoryCaption->text, "TEST THINGS");
  EXPECT_EQ(puzzle.screen->hintPrices[0]->text, "100");
  EXPECT_EQ(puzzle.screen->hintPrices[2]->text, "20");
}

// An empty riddle switches the text's object off instead of typing nothing.
TEST(BoardTest, APuzzleWithoutRiddleHidesTheRiddleText) {
  PuzzleScreen puzzle({Level{"sun", ""}});
  EXPECT_FALSE(puzzle.screen->taskText->Owner()->ActiveSelf());
}

// The accented and Greek letters take two bytes each in UTF-8, so counting by bytes would cut one
// in half or stop at the wrong place.
TEST(BoardTest, TypingKeepsUnicodeLettersWhole) {
  PuzzleScreen puzzle({Level{"sun", "Ça va? Ωμέγα"}});
  puzzle.Settle();
  EXPECT_EQ(puzzle.screen->taskText->text, "Ça va? Ωμέγα");
  EXPECT_EQ(TypeWriterEffect::instance->currentText, "Ça va? Ωμέγα");
}

// Up to 16 tiles the board keeps two rows, and from 17 on it uses three, rounding up: 13 / 2 gives
// 7, 17 / 3 gives 6, 20 / 3 gives 7. The column count therefore drops from 8 to 6 between 16 and
// 17 tiles.
TEST(LettersBoardTest, ColumnsPerTileCount) {
  struct Case {
    int tiles, columns;
  } cases[] = {{8, 4}, {12, 6}, {13, 7}, {14, 7}, {15, 8}, {16, 8}, {17, 6}, {20, 7}};
  for (const Case& c : cases) EXPECT_EQ(LettersBoard::Columns(c.tiles), c.columns) << c.tiles;
}

TEST(LettersBoardTest, TwelveTilesFillTwoRowsOfSixInsideTheBoard) {
  PuzzleScreen puzzle({Level{"sun"}});
  puzzle.Settle();
  engine::Object* board = puzzle.screen->lettersBoard.Get();
  auto* grid = board->GetComponent<engine::GridLayout>();
  EXPECT_EQ(grid->constraintCount, 6);
  // Tiles and board are both measured in canvas coordinates, so their edges can be compared
  // directly.
  const engine::Rect area = static_cast<engine::RectTransform*>(board->GetTransform())->CanvasRect();
  std::vector<float> rowsY;
  for (Letter* tile : puzzle.Tiles()) {
    const engine::Rect r = static_cast<engine::RectTransform*>(tile->GetTransform())->CanvasRect();
    EXPECT_GE(r.x, area.x);
    EXPECT_LE(r.XMax(), area.XMax());
    EXPECT_GE(r.y, area.y);
    EXPECT_LE(r.YMax(), area.YMax());
    EXPECT_GE(r.width, 120) << "tiles stay large enough to hit";
    // Collects each distinct row position once. Exact comparison of the floats works because tiles
    // in a row must share the very same y.
    if (std::find(rowsY.begin(), rowsY.end(), r.y) == rowsY.end()) rowsY.push_back(r.y);
  }
  EXPECT_EQ(rowsY.size(), 2u);
}

// The switch lies between the ratios tested: 1920 / 1080 is about 1.78 and keeps the 1920 canvas,
// 2340 / 1080 is about 2.17 and gets 2040. LettersBoard::ratio2 is static, so it has to be set
// anew for each screen, and the first case expects it false.
TEST(LettersBoardTest, LongScreensGetTheTallerCanvas) {
  struct Case {
    int width, height;
    bool ratio2;
    float referenceHeight;
  } cases[] = {{1080, 1920, false, 1920}, {1080, 2340, true, 2040}, {1080, 2400, true, 2040}};
  for (const Case& c : cases) {
    Options options;
    options.width = c.width;
    options.height = c.height;
    PuzzleScreen puzzle({Level{"sun"}}, options);
    EXPECT_EQ(LettersBoard::ratio2, c.ratio2) << c.height;
    auto* scaler = puzzle.harness.Find("Canvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution.y, c.referenceHeight) << c.height;
  }
}

TEST(RestoreTest, SavedRevealsComeBackLockedWithoutGivingBackTheirTiles) {
  Options options;
  options.tilesOnBoard = 0;  // the answer's letters only
  // Deliberately out of order, since a save lists positions as they were revealed and not sorted.
  options.revealed = {2, 0};
  PuzzleScreen puzzle({Level{"sun"}}, options);
  // The restore takes place over time: right after the level opens the row is still empty.
  EXPECT_EQ(puzzle.Row(), "...");
  puzzle.Settle();
  EXPECT_EQ(puzzle.Row(), "S.N");
  for (size_t i : {0u, 2u}) {
    EXPECT_TRUE(puzzle.Cells()[i]->isLocked);
    // A restored cell holds no link to a tile, so there is none to hand back to the board. The
    // tiles S and N can no longer be found below either.
    EXPECT_FALSE(puzzle.Cells()[i]->letterReference);
  }
  EXPECT_EQ(Text(LevelManager::rightAnswerList), "u");
  EXPECT_EQ(puzzle.Tile("S"), nullptr);
  EXPECT_EQ(puzzle.Tile("N"), nullptr);
  ASSERT_NE(puzzle.Tile("U"), nullptr);
  // The restore has to finish by itself. A sequence still running here would mean that it waits
  // for something that never comes.
  EXPECT_EQ(puzzle.harness.Engine().Sequences().Running(), 0u);
}

// A new edition may shorten the answer of the level a player is on: what
// the old save revealed beyond the new answer is dropped, the rest comes
// back, and the level still plays to its end.
TEST(RestoreTest, ASaveFromAnEarlierEditionRestoresWhatStillFitsTheNewAnswer) {
  Options options;
  options.tilesOnBoard = 0;
  // "sun" has positions 0 to 2. Of these four, 6 and 9 lie beyond it and -1 before it, so just 1,
  // the U, comes back.
  options.revealed = {6, 1, 9, -1};
  PuzzleScreen puzzle({Level{"sun"}}, options);
  puzzle.Settle();
  EXPECT_EQ(puzzle.Row(), ".U.");
  EXPECT_EQ(puzzle.harness.Engine().Sequences().Running(), 0u);
  // The dropped positions must not block the rest: filling the two remaining cells completes the
  // level.
  puzzle.TapTiles({"S", "N"});
  EXPECT_TRUE(puzzle.screen->IsLevelCompleted());
}

TEST(RestoreTest, AnEmptySavedListEndsAtOnce) {
  Options options;
  // Stands for a save that exists but lists no position, as opposed to having no save.
  options.revealedSaved = true;
  PuzzleScreen puzzle({Level{"sun"}}, options);
  puzzle.Settle();
  EXPECT_EQ(puzzle.Row(), "...");
  EXPECT_EQ(puzzle.harness.Engine().Sequences().Running(), 0u);
}

TEST(RestoreTest, APositionWithoutAFreeTileIsSkippedAndTheRestoreEnds) {
  BareScreen bare;
  bare.Lay("sus");
  // The letters of the answer and no decoys, so indices 0 and 2 of the tiles are the two S and
  // index 1 is the U.
  LevelManager::fullList = Chars("sus");
  std::vector<engine::Ref<Letter>> tiles = bare.Tiles(LevelManager::fullList);
  // Both S tiles are in use, so position 2 has no tile to come from.
  tiles[0]->GetButton()->SetInteractable(false);
  tiles[2]->GetButton()->SetInteractable(false);
  // Position 2 finds no free S and is passed over both times, 1 takes the U, and 9 lies outside
  // the answer. Both S stay in the remaining letters, hence "ss" below.
  LevelManager::revealedLetterIndex = {2, 1, 2, 9};
  // Creating the tiles may have left sequences of its own running, so the end of the restore is
  // judged against this count and not against zero.
  const size_t before = bare.harness.Engine().Sequences().Running();
  bare.host->Keep(
      bare.host->StartSequence(TileBoard::RestoreReveals(bare.cells, tiles, LevelManager::rightAnswerList), "restore"));
  bare.harness.Step(5);
  EXPECT_EQ(bare.Shown(), ".U.");
  EXPECT_EQ(Text(LevelManager::rightAnswerList), "ss");
  EXPECT_EQ(bare.harness.Engine().Sequences().Running(), before);
}

TEST(RestoreTest, RemovedDecoysStayRemovedAndTheHintStaysUsed) {
  Options options;
  options.lettersRemoved = true;
  PuzzleScreen puzzle({Level{"sun"}}, options);
  // Button 1 belongs to the hint that removes decoys. It starts disabled because the save says it
  // was used, while button 0 stays available.
  EXPECT_FALSE(puzzle.screen->buttons[1]->Interactable());
  EXPECT_TRUE(puzzle.screen->buttons[0]->Interactable());
  puzzle.Settle();
  std::vector<std::string> free;
  for (Letter* tile : puzzle.Tiles())
    if (tile->GetButton()->Interactable()) free.push_back(tile->Text());
  // Each needed letter is taken out of the list once, so what remains afterwards is the decoys
  // that can still be tapped.
  for (const char* needed : {"S", "U", "N"}) {
    auto it = std::find(free.begin(), free.end(), needed);
    ASSERT_NE(it, free.end()) << needed;
    free.erase(it);
  }
  EXPECT_LE(free.size(), 3u) << "at most three decoys stay with three letters to find";
  // A used hint is dimmed as well as disabled, and the restore has to bring back both.
  EXPECT_EQ(puzzle.screen->buttons[1]->GetComponent<engine::CanvasGroup>()->alpha, 0.45f);
}

TEST(BoardTest, OpenedWithoutTheStartMenuTheScreenStaysEmptyAndCarriesOn) {
  headless::Harness harness(puzzletest::HarnessSetup());
  // Loads the scene directly, with no level chosen beforehand. The 30 steps after it show that the
  // screen keeps running in that state and does not fail on a later frame.
  ASSERT_TRUE(harness.LoadScene("GameScene"));
  harness.Step(30);
  EXPECT_TRUE(
      harness.Log().Contains("You should start the game from 'StartMenu' scene. Or some references are broken"));
  UIManager* screen = UIManager::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->letterList.empty());
  EXPECT_TRUE(screen->letterFieldsList.empty());
  EXPECT_FALSE(screen->taskText->Owner()->ActiveSelf());
}

TEST(BoardWiringDeathTest, AScreenWithoutAPartTheSceneAlwaysGivesStopsNamingIt) {
  // The block runs in a child process that is expected to die, so the harness is created inside it
  // and leaves this process untouched. The message must name the object and its first absent part,
  // so that a wiring mistake in a scene can be found from the log.
  EXPECT_DEATH_IF_SUPPORTED(
      {
        headless::Harness harness(puzzletest::HarnessSetup());
        engine::Engine::ConstructionScope scope(harness.Engine());
        engine::Object::Create("UIManager")->AddComponent<UIManager>();
      },
      "'UIManager' has no 'taskText'");
}

TEST(TearDownTest, LeavingTheScreenDropsBothEventsSubscribers) {
  PuzzleScreen puzzle({Level{"sun"}});
  // Subscribers that belong to the test and not to the screen: leaving must empty both events,
  // whoever subscribed.
  testsupport::KeepInScene(UIManager::OnLevelComplete.Subscribe([] {}));
  testsupport::KeepInScene(UIManager::OnHintUsed.Subscribe([](int, std::vector<int>) {}));
  // Shows that there was something to drop, without which the zero after the scene change would
  // prove nothing.
  EXPECT_GT(UIManager::OnLevelComplete.Count(), 0u);
  puzzle.harness.LoadScene("StartMenu");
  EXPECT_EQ(UIManager::OnLevelComplete.Count(), 0u);
  EXPECT_EQ(UIManager::OnHintUsed.Count(), 0u);
}

}  // namespace
}  // namespace game
