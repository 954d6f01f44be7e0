/*
 * Checks that the cells of an answer are sized to fit the area they are given. Area sets up a
 * canvas with an answer element and lays an answer out through AnswerRows, without the rest of the
 * puzzle screen. ExpectFits then measures the resulting objects against the area's width and
 * height. A table of answers and area sizes runs through both, and two single tests cover the
 * upper limit of a cell and the refit after a resize.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/puzzle/AnswerRows.h"
#include "game/puzzle/LetterField.h"
#include "game/scenes/GameScene.h"

namespace game {
namespace {

// Works in code points, not bytes: "straße" is seven bytes in UTF-8 but gives six entries.
std::vector<char32_t> Chars(const std::string& text) {
  const std::u32string decoded = engine::Utf8::Decode(text);
  return {decoded.begin(), decoded.end()};
}

// An answer area of the given size, with the puzzle screen's templates.
class Area {
 public:
  explicit Area(engine::Vec2 size) {
    harness.Backend().SetScreenSize(1080, 1920);
    engine::Engine::ConstructionScope scope(harness.Engine());
    engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
    area = engine::UI::CreateElement("AnswerArea", canvas);
    // Needs `area`, so it has to follow the element's creation.
    Resize(size);
    area->AddComponent<engine::GridLayout>();
  }

  // Changes the rectangle and leaves the fitting to the caller, which is why the resize test calls
  // FitIfResized itself.
  void Resize(engine::Vec2 size) { engine::UI::RectOf(area)->Place({0.5f, 0.5f}, {0, 200}, size); }

  std::vector<engine::Ref<LetterField>> Lay(const std::string& answer) {
    std::vector<char32_t> letters = Chars(answer);
    // Build takes opened letters out of its last argument. Nothing is opened here, so a local copy
    // that is dropped afterwards will do.
    std::vector<char32_t> remaining = letters;
    return rows.Build({area, row, cell}, letters, {}, false, remaining);
  }

  // First member, so it is built before the constructor body uses it and destroyed after the other
  // members.
  headless::Harness harness;
  engine::Object* area = nullptr;
  AnswerRows rows;
  const AnswerRows::Template row = BuildAnswerRow;
  const AnswerRows::Template cell = BuildLetterCell;
};

// Every row's cells side by side and the rows one above the other stay
// inside the area; all cells share one size and the letters scale with it.
void ExpectFits(const Area& a, engine::Vec2 size, const std::string& what) {
  SCOPED_TRACE(what);
  // Stops the helper before Child(0) is reached on an area without rows.
  ASSERT_GT(a.area->ChildCount(), 0u);
  const engine::Vec2 first = engine::UI::RectOf(a.area->Child(0)->Child(0))->Size();
  EXPECT_LE(first.x, AnswerRows::maxCellWidth);
  EXPECT_GE(first.x, 1);
  const float rows = static_cast<float>(a.area->ChildCount());
  // Spacing lies between rows, so three rows cost three heights and two gaps.
  EXPECT_LE(rows * first.y + (rows - 1) * AnswerRows::rowSpacing, size.y);
  for (size_t r = 0; r < a.area->ChildCount(); ++r) {
    engine::Object* row = a.area->Child(r);
    const float n = static_cast<float>(row->ChildCount());
    // The child count includes the gaps between words, which take up width like a letter cell.
    EXPECT_LE(n * first.x + (n - 1) * AnswerRows::cellSpacing, size.x) << "row " << r;
    for (size_t k = 0; k < row->ChildCount(); ++k) {
      EXPECT_EQ(engine::UI::RectOf(row->Child(k))->Size(), first);
      // A gap has no LetterField. It must match the cell size but has no font to check.
      if (auto* field = row->Child(k)->GetComponent<LetterField>()) {
        // The font size is cut to a whole number: a cell 120 high gives 67.2 and so 67.
        EXPECT_EQ(field->text->fontSize, static_cast<int>(first.y * 0.56f));
      }
    }
  }
}

struct FitCase {
  const char* name;
  const char* answer;
  float width, height;
  size_t cells;
};

class AnswerRowsFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(AnswerRowsFitTest, OneCellPerLetterAndEveryRowInsideTheArea) {
  const FitCase& c = GetParam();
  Area a({c.width, c.height});
  const auto cells = a.Lay(c.answer);
  EXPECT_EQ(cells.size(), c.cells) << "one cell per code point, spaces none";
  ExpectFits(a, {c.width, c.height}, "as laid out");
}

// The areas vary as well as the answers: 420 wide squeezes the columns, 200 high squeezes three
// rows. An apostrophe counts as a cell, so "à la carte été d'or" has 1 + 2 + 5 + 3 + 4 = 15.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, AnswerRowsFitTest,
                         ::testing::Values(FitCase{"ShortWordGetsTheComfortableSize", "sun", 1000, 460, 3},
                                           FitCase{"GermanSharpS", "straße", 1000, 460, 6},
                                           FitCase{"GreekLetters", "ωμέγα άλφα", 1000, 460, 9},
                                           FitCase{"SpanishThreeWords", "el niño feliz", 1000, 460, 11},
                                           FitCase{"FullRowOnANarrowArea", "chocolate cake", 420, 460, 13},
                                           FitCase{"OverflowRowOfTen", "abcdefghijklmnop", 1000, 460, 16},
                                           FitCase{"ThreeRowsInALowArea", "abcdefghijklmnopqrstuvwxy", 1000, 200, 25},
                                           FitCase{"ThreeRowsOfAccentedWords", "à la carte été d'or", 700, 300, 15}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Three letters leave width to spare, so the maximum decides the cell and not the area. The height
// follows from the width by the aspect, rounded down.
TEST(AnswerRowsTest, ComfortableCellsOnAWideAreaStopAtTheirMaximum) {
  Area a({1000, 460});
  a.Lay("sun");
  const engine::Vec2 cell = engine::UI::RectOf(a.area->Child(0)->Child(0))->Size();
  EXPECT_EQ(cell.x, AnswerRows::maxCellWidth);
  EXPECT_EQ(cell.y, std::floor(AnswerRows::maxCellWidth * AnswerRows::cellAspect));
}

TEST(AnswerRowsTest, AResizedAreaIsFittedAgainAndOnlyThen) {
  Area a({1000, 460});
  a.Lay("chocolate cake");
  const engine::Vec2 wide = engine::UI::RectOf(a.area->Child(0)->Child(0))->Size();
  a.rows.FitIfResized(a.area);
  EXPECT_EQ(engine::UI::RectOf(a.area->Child(0)->Child(0))->Size(), wide) << "same size, same fit";

  a.Resize({500, 460});
  a.rows.FitIfResized(a.area);
  const engine::Vec2 narrow = engine::UI::RectOf(a.area->Child(0)->Child(0))->Size();
  // The nine cells of CHOCOLATE now share half the width, so they have to shrink.
  EXPECT_LT(narrow.x, wide.x);
  ExpectFits(a, {500, 460}, "after the resize");
}

}  // namespace
}  // namespace game
