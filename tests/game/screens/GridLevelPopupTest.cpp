/*
 * Checks the level grid of one category by loading the game's scenes in-process and reading the
 * objects they build. Grid puts the progress, the coins and the category in place and then loads
 * PuzzlesScene, because the cells are built from that state. Tests read cells by index and press
 * them by path. Cells before the current level are solved, the one at it is current and the rest
 * are locked; the scroll position runs from 1 at the top to 0 at the bottom. The text scale and
 * the fit measure are static, so they are shared by all grids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/data/ReaderChoices.h"
#include "game/screens/GridLevelPopup.h"
#include "game/screens/MenuScreen.h"
#include "game/services/SharePanel.h"

namespace game {
namespace {

using menutest::Category;
using menutest::MenuScreen;

// The menu, then the grid of category "cat" with `level` saved as the next one.
struct Grid {
  // Level 1 saves no record, like a category that was never played. The record, the coins and
  // currentDir must be set before LoadScene, since the scene reads them as it is built.
  Grid(int levels, int level, int coins = 100) : menu({{"cat", levels, 0, "Cats"}}) {
    if (level > 1) menu.SaveLevel("cat", level);
    menu.hub->Ledger().Set(coins);
    menu.hub->currentDir = "cat";
    menu.harness.LoadScene("PuzzlesScene");
    menu.harness.Step();
    // Looked up only while the grid's scene is active and null otherwise, so a test that asserts
    // on it stops before using it.
    popup = menu.harness.Engine().ActiveScene().Name() == "PuzzlesScene"
                ? engine::Object::FindObjectOfType<GridLevelPopup>()
                : nullptr;
  }
  engine::Object* Cells() const { return menu.Find("Canvas/SafeArea/ScrollView/Viewport/Grid"); }
  engine::Object* Cell(size_t i) const { return Cells()->Child(i); }
  // The first of several siblings with one name has no index in its path: 0 gives GridCell, 5
  // gives GridCell[5].
  std::string CellPath(size_t i) const {
    return "Canvas/SafeArea/ScrollView/Viewport/Grid/GridCell" + (i ? "[" + std::to_string(i) + "]" : std::string());
  }
  float Position() const { return popup->ScrollView.Get()->VerticalNormalizedPosition(); }
  // Shows the grid again, as coming back to it does: it is built anew.
  void Rebuild() {
    // The step in between gives the switched-off screen a frame of its own before it is built
    // again.
    popup->Owner()->SetActive(false);
    menu.harness.Step();
    popup->Owner()->SetActive(true);
    menu.harness.Step();
  }

  MenuScreen menu;
  // Points into the scene that menu's harness runs and owns nothing; it must not be used after a
  // press that loads another scene.
  GridLevelPopup* popup = nullptr;
};

enum class State { Solved, Current, Locked };

// Tells the state by the colour of the cell's own image. Only the hash and six digits are
// compared, so whatever ToHtml adds behind them does not matter. A colour that is none of the
// three fails the test but still returns Locked, so the caller goes on.
State StateOf(engine::Object* cell) {
  const std::string html = cell->GetComponent<engine::Image>()->color.ToHtml();
  if (html.rfind("#F5A741", 0) == 0) return State::Solved;
  if (html.rfind("#57D1A0", 0) == 0) return State::Current;
  EXPECT_EQ(html.substr(0, 7), "#EE4D51");
  return State::Locked;
}

// One saved level and the grid it should give. savedLevel counts from 1, so solved is savedLevel -
// 1; when that equals levels, no cell is left to be current.
struct GridCase {
  const char* name;
  int levels;
  int savedLevel;
  int solved;    // cells before the current one
  bool current;  // one cell is current
  // Follows 1 - solved / (levels - 1): 15 solved of 31 give 1 - 15/30 = 0.5. A single level stays
  // at 1.
  float position;
};

class GridStateTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridStateTest, CellsFollowTheSavedLevelAndTheViewScrollsToIt) {
  const GridCase& c = GetParam();
  Grid grid(c.levels, c.savedLevel);
  ASSERT_NE(grid.popup, nullptr);
  ASSERT_EQ(grid.Cells()->ChildCount(), static_cast<size_t>(c.levels));
  for (int i = 0; i < c.levels; ++i) {
    engine::Object* cell = grid.Cell(static_cast<size_t>(i));
    // With 31 levels and 15 solved, cells 0 to 14 are solved, 15 is current and 16 to 30 are
    // locked. With 30 of 30 solved, i never reaches 30, so no cell is current.
    const State want = i < c.solved ? State::Solved : (i == c.solved && c.current ? State::Current : State::Locked);
    SCOPED_TRACE("cell " + std::to_string(i));
    EXPECT_EQ(StateOf(cell), want);
    // Child 0 is the lock face and child 1 the answer face; exactly one of them shows.
    EXPECT_EQ(cell->Child(0)->ActiveSelf(), want == State::Locked);
    EXPECT_EQ(cell->Child(1)->ActiveSelf(), want != State::Locked);
    if (want == State::Solved) {
      EXPECT_EQ(MenuScreen::Text(cell->Child(1), "Text"), "cat answer " + std::to_string(i + 1));
    } else if (want == State::Current) {
      EXPECT_EQ(MenuScreen::Text(cell->Child(1), "Text"), "<size=300>?</size>");
    }
  }
  // currentLevel counts from 0 while the saved level counts from 1. With all 30 levels solved it
  // is 30, one past the last cell.
  EXPECT_EQ(grid.popup->currentLevel, c.savedLevel - 1);
  EXPECT_NEAR(grid.Position(), c.position, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Levels, GridStateTest,
                         ::testing::Values(GridCase{"neverPlayed", 30, 1, 0, true, 1.0f},
                                           GridCase{"middle", 31, 16, 15, true, 0.5f},
                                           GridCase{"allSolved", 30, 31, 30, false, 0.0f},
                                           GridCase{"singleLevel", 1, 1, 0, true, 1.0f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(GridLevelPopupTest, ScrollPositionTable) {
  // The values follow 1 - index / (count - 1), here 1 - 5/10. Index 11 would give 1 - 11/10 = -0.1
  // and is held at 0.
  EXPECT_FLOAT_EQ(GridLevelPopup::ScrollPosition(5, 11), 0.5f);
  EXPECT_FLOAT_EQ(GridLevelPopup::ScrollPosition(0, 11), 1.0f);
  EXPECT_FLOAT_EQ(GridLevelPopup::ScrollPosition(11, 11), 0.0f);  // finished: past the last cell
  // With one level or none the divisor would be 0 or less; both cases give the top.
  EXPECT_FLOAT_EQ(GridLevelPopup::ScrollPosition(0, 1), 1.0f);
  EXPECT_FLOAT_EQ(GridLevelPopup::ScrollPosition(0, 0), 1.0f);
}

TEST(GridLevelPopupTest, CellPressesShareOpenOrRefuse) {
  // Level 3 of 9: cells 0 and 1 are solved, 2 is current and 3 to 8 are locked. The current cell
  // is pressed last, because that leaves the scene and the grid with it.
  Grid grid(9, 3);
  auto* share = engine::Object::FindObjectOfType<SharePanel>();
  EXPECT_EQ(share, nullptr) << "hidden until a solved cell is pressed";

  grid.menu.Tap(grid.CellPath(5));
  EXPECT_EQ(grid.menu.SoundCount("wrong"), 1);
  EXPECT_EQ(grid.menu.vibration.effects, std::vector<int>{1});

  grid.menu.Tap(grid.CellPath(1));
  // Searched again, because the first lookup found nothing while the panel was hidden.
  share = engine::Object::FindObjectOfType<SharePanel>();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->wordString, "cat answer 2");
  EXPECT_EQ(grid.menu.harness.Engine().ActiveScene().Name(), "PuzzlesScene");
  share->Owner()->SetActive(false);

  grid.menu.Tap(grid.CellPath(2));
  EXPECT_EQ(grid.menu.harness.Engine().ActiveScene().Name(), "GameScene");
}

TEST(GridLevelPopupTest, TheBackKeyClosesTheSharePanelThenLeaves) {
  Grid grid(9, 3);
  grid.menu.Tap(grid.CellPath(1));
  auto* share = engine::Object::FindObjectOfType<SharePanel>();
  ASSERT_NE(share, nullptr);
  // A queued key is read by a later frame, so the harness must step before the result can be seen.
  // The open panel takes the first press, and the second one leaves the grid.
  engine::Input::QueueKeyDown("Escape");
  grid.menu.harness.Step(2);
  EXPECT_FALSE(share->Owner()->ActiveSelf());
  EXPECT_EQ(grid.menu.harness.Engine().ActiveScene().Name(), "PuzzlesScene");
  engine::Input::QueueKeyDown("Escape");
  grid.menu.harness.Step(2);
  EXPECT_EQ(grid.menu.harness.Engine().ActiveScene().Name(), "StartMenu");
}

TEST(GridLevelPopupTest, CoinsInFullHereAndShortInTheMenu) {
  // 1500 tells the two forms apart; below 1000 both would read the same.
  Grid grid(3, 1, 1500);
  EXPECT_EQ(grid.popup->coinsText.Get()->text, "1500");
  grid.menu.Tap("Canvas/SafeArea/TopBar/BackButton");
  EXPECT_EQ(grid.menu.harness.Engine().ActiveScene().Name(), "StartMenu");
  grid.menu.harness.Step();
  EXPECT_EQ(MenuScreen::Text(grid.menu.Find("Canvas/SafeArea/TopBar/Coins"), "coinText"), "1K");
  // Back from a grid lands on the category list the player came from.
  EXPECT_TRUE(grid.menu.Find("Canvas/SafeArea/Directorys")->ActiveSelf());
}

TEST(GridLevelPopupTest, AThousandLevelsBuildAndScroll) {
  Grid grid(1000, 500);
  ASSERT_EQ(grid.Cells()->ChildCount(), 1000u);
  // Level 500 is index 499, so the position is about 0.5005.
  EXPECT_NEAR(grid.Position(), 1 - 499.0f / 999.0f, 1e-3);
  grid.popup->AutoScroll(999);
  EXPECT_NEAR(grid.Position(), 0, 1e-4);
  // Also leaves the view at the top, so the drag below starts from 1 and has the whole list ahead
  // of it.
  grid.popup->AutoScroll(0);
  EXPECT_NEAR(grid.Position(), 1, 1e-4);

  // A finger pushes the grid up: it follows, glides on and stays in range.
  auto* viewport =
      static_cast<engine::RectTransform*>(grid.menu.Find("Canvas/SafeArea/ScrollView/Viewport")->GetTransform());
  const engine::Vec2 from = viewport->ScreenRect().Center();
  engine::Input::QueuePointerDown(from);
  grid.menu.harness.Step();
  // One move of 60 a frame, 600 in all, gives the drag a speed for the glide to go on from.
  for (int i = 1; i <= 10; ++i) {
    engine::Input::QueuePointerMove({from.x, from.y - 60.0f * static_cast<float>(i)});
    grid.menu.harness.Step();
  }
  // Taken before the finger lifts, so the later comparison measures the glide alone.
  const float dragged = grid.Position();
  engine::Input::QueuePointerUp({from.x, from.y - 600});
  grid.menu.harness.RunFor(2);
  EXPECT_LT(dragged, 1);
  EXPECT_LT(grid.Position(), dragged) << "it glides on";
  EXPECT_GE(grid.Position(), 0);
}

TEST(GridLevelPopupTest, LockedCellsShowTheirLevelNumberBesideALock) {
  // Level 4 makes cell 3 the current one, so locks show from cell 4 on. The number is filled in
  // under hidden locks too, which is why all twelve are read.
  Grid grid(12, 4);
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    engine::Object* lock = grid.Cell(i)->Child(0);
    const std::string number = MenuScreen::Text(lock, "Number");
    EXPECT_EQ(number, std::to_string(i + 1));
    ASSERT_NE(lock->FindChild("Icon"), nullptr) << "the number comes with a small lock";
    EXPECT_EQ(lock->ActiveInHierarchy(), i > 3);
  }
  EXPECT_EQ(grid.menu.Find(grid.CellPath(10) + "/Lock/Number")->GetComponent<engine::Text>()->text, "11");
}

// Best fit as a plain measure: half an em a character, in one line.
int PlainFit(const engine::Text& text, engine::Vec2 box) {
  const float characters = static_cast<float>(engine::Utf8::Length(text.PlainText()));
  // The asked size includes the reader's scale, so the result is a size on screen and not a
  // fontSize.
  const int asked = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * engine::Text::readerScale));
  // Thirteen characters take 6.5 em, so a box 650 wide holds size 100. The asked size caps the
  // result, and minSize wins over a box that is too narrow.
  return std::max(text.minSize, std::min(asked, static_cast<int>(box.x / (characters * 0.5f))));
}

class SharedAnswerSizeTest : public ::testing::TestWithParam<bool> {
 protected:
  // The scale is static and would otherwise carry over into later tests.
  ~SharedAnswerSizeTest() override { engine::Text::readerScale = 1; }
};

TEST_P(SharedAnswerSizeTest, SolvedAnswersShareTheSizeTheLongestFits) {
  // "cat answer 1" to "cat answer 11": the two-digit one is the longest.
  Grid grid(14, 12);
  // Must come after Grid, whose scene brings its own measure, and before Rebuild, which sizes the
  // answers anew.
  engine::Text::fitSize = PlainFit;  // until the grid's own painter goes with it
  reader::SetLargeText(GetParam());
  grid.Rebuild();
  const float scale = engine::Text::readerScale;
  std::vector<int> sizes;
  float width = 0;
  for (size_t i = 0; i < 11; ++i) {
    const auto* text = grid.Cell(i)->Child(1)->FindChild("Text")->GetComponent<engine::Text>();
    sizes.push_back(text->fontSize);
    width = static_cast<engine::RectTransform*>(text->Owner()->GetTransform())->Size().x;
  }
  ASSERT_GT(width, 100);
  // "cat answer 11" has 13 characters of half an em each. fontSize is kept without the reader's
  // scale, so the fitting size is divided by it: a width of 650 gives 100, which at a scale of
  // 1.25 would become 80.
  const int longest = static_cast<int>(width / (13 * 0.5f));
  const int want = static_cast<int>(static_cast<float>(longest) / scale);
  EXPECT_EQ(sizes, std::vector<int>(11, want));
  EXPECT_LT(want * 13 * 0.5f * scale, width + 1) << "the longest fits at the shared size";
  // The current cell's question mark keeps its own size.
  EXPECT_EQ(MenuScreen::Text(grid.Cell(11)->Child(1), "Text"), "<size=300>?</size>");
}

INSTANTIATE_TEST_SUITE_P(TextSizes, SharedAnswerSizeTest, ::testing::Bool(),
                         [](const auto& paramInfo) { return paramInfo.param ? "larger" : "normal"; });

TEST(GridLevelPopupTest, WithRealTypeEveryAnswerFitsAtTheOneSize) {
  Grid grid(14, 12);
  ASSERT_TRUE(engine::Text::fitSize) << "the screen measures its texts";
  std::vector<int> sizes;
  for (size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const auto* text = grid.Cell(i)->Child(1)->FindChild("Text")->GetComponent<engine::Text>();
    const engine::Vec2 box = static_cast<engine::RectTransform*>(text->Owner()->GetTransform())->Size();
    // A text measured at its own fontSize gives that size back only if it need not shrink, so
    // equality shows that the shared size suits this answer too.
    EXPECT_EQ(engine::Text::fitSize(*text, box), text->fontSize) << "fits without shrinking";
    sizes.push_back(text->fontSize);
  }
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), 11);
}

TEST(GridLevelPopupTest, SharedAnswerSizeIsZeroWithoutAMeasure) {
  engine::Text::fitSize = nullptr;
  engine::Text text;
  // Zero stands for no shared size: here there is no measure, and below there is one but no text
  // to measure.
  EXPECT_EQ(GridLevelPopup::SharedAnswerSize({&text}), 0);
  engine::Text::fitSize = PlainFit;
  EXPECT_EQ(GridLevelPopup::SharedAnswerSize({}), 0);
  engine::Text::fitSize = nullptr;
}

TEST(GridLevelPopupTest, TheCurrentCellPulsesAFewTimesThenRests) {
  Grid grid(6, 3);
  // At level 3 the current cell is index 2; the tween runs on its answer face, not on the cell
  // itself.
  engine::Transform* face = grid.Cell(2)->Child(1)->GetTransform();
  EXPECT_TRUE(engine::Tween::IsTweening(face));
  EXPECT_FALSE(engine::Tween::IsTweening(grid.Cell(1)->Child(1)->GetTransform())) << "only the current cell";
  grid.menu.harness.RunFor(1.05);
  EXPECT_GT(face->localScale.x, 1.02f);
  EXPECT_LE(face->localScale.x, 1.08f + 1e-4f) << "gently";
  grid.menu.harness.RunFor(4);
  EXPECT_FALSE(engine::Tween::IsTweening(face));
  EXPECT_NEAR(face->localScale.x, 1, 1e-4);
}

TEST(GridLevelPopupTest, TheCurrentCellStaysStillWithReducedMotion) {
  Grid grid(6, 3);
  // The grid was built before this choice was made, so it has to be built again to follow it.
  reader::SetReducedMotion(true);
  grid.Rebuild();
  engine::Transform* face = grid.Cell(2)->Child(1)->GetTransform();
  EXPECT_FALSE(engine::Tween::IsTweening(face));
  grid.menu.harness.RunFor(1);
  EXPECT_FLOAT_EQ(face->localScale.x, 1);
  reader::SetReducedMotion(false);
}

TEST(GridLevelPopupTest, ReenablingRebuildsOneContainer) {
  Grid grid(4, 2);
  engine::Object* screen = grid.popup->Owner();
  screen->SetActive(false);
  grid.menu.harness.Step();
  screen->SetActive(true);
  grid.menu.harness.Step();
  // A container left over from the first build would make this 2.
  EXPECT_EQ(grid.menu.Find("Canvas/SafeArea/ScrollView/Viewport")->ChildCount(), 1u);
  EXPECT_EQ(grid.Cells()->ChildCount(), 4u);
}

}  // namespace
}  // namespace game
