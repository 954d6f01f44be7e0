#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using uitest::RectOf;

constexpr float eps = 1e-3f;

// One row of the table. The initialisers are positional, so a new field must be added to every row
// in the same place.
struct GridCase {
  std::string name;
  GridConstraint constraint;
  int constraintCount;
  TextAnchor alignment;
  int children;
  // Top-left corners of the cells, from the grid's top-left corner (x right, y down).
  std::vector<Vec2> corners;
  Vec2 preferred;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages, which is why it sits in the row type's namespace.
void PrintTo(const GridCase& row, std::ostream* out) { *out << row.name; }

class UiGridLayoutTest : public ::testing::TestWithParam<GridCase> {};

// A 600 x 400 grid at the canvas centre: cells 100 x 50, spacing 10 x 5,
// padding left 20, right 40, top 30, bottom 10.
TEST_P(UiGridLayoutTest, FillsRowsFromTheUpperLeft) {
  const GridCase& c = GetParam();
  headless::Harness harness;
  Object* canvas = UI::CreateCanvas("Canvas");
  Object* gridObject = uitest::Box("Grid", canvas, {0, 0}, {600, 400}, false);
  auto* grid = gridObject->AddComponent<GridLayout>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->padding = {20, 40, 30, 10};
  grid->constraint = c.constraint;
  grid->constraintCount = c.constraintCount;
  grid->childAlignment = c.alignment;
  // Children the grid leaves alone: an inactive one and one that opts out.
  uitest::Box("Hidden", gridObject, {0, 0}, {10, 10})->SetActive(false);
  // Neither of these two may take up a slot: both come before the cells, so counting either would
  // shift every expected corner by one place.
  uitest::Box("Free", gridObject, {0, 0}, {10, 10})->AddComponent<LayoutElement>()->ignoreLayout = true;
  std::vector<Object*> cells;
  for (int i = 0; i < c.children; ++i)
    cells.push_back(uitest::Box("Cell" + std::to_string(i), gridObject, {0, 0}, {1, 1}));
  harness.Step();

  const Rect area = RectOf(gridObject)->CanvasRect();
  // Stops here on a mismatch, since the loop indexes corners by cell.
  ASSERT_EQ(cells.size(), c.corners.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const Rect cell = RectOf(cells[i])->CanvasRect();
    EXPECT_NEAR(cell.x - area.x, c.corners[i].x, eps);
    // Canvas y grows upwards while the expected corners count down from the top, so the distance
    // is taken between the two upper edges.
    EXPECT_NEAR(area.YMax() - cell.YMax(), c.corners[i].y, eps);
    EXPECT_NEAR(cell.width, 100, eps);
    EXPECT_NEAR(cell.height, 50, eps);
  }
  EXPECT_NEAR(grid->PreferredSize().x, c.preferred.x, eps);
  EXPECT_NEAR(grid->PreferredSize().y, c.preferred.y, eps);
  // The opted-out child keeps its own width of 10 and its centred place; the grid is centred on
  // the canvas, so that is x = 0.
  const Rect free = RectOf(gridObject->FindChild("Free"))->CanvasRect();
  EXPECT_NEAR(free.width, 10, eps);
  EXPECT_NEAR(free.Center().x, 0, eps);
}

INSTANTIATE_TEST_SUITE_P(
    UiGrids, UiGridLayoutTest,
    ::testing::Values(GridCase{"ThreeColumns",
                               GridConstraint::FixedColumnCount,
                               3,
                               TextAnchor::UpperLeft,
                               7,
                               {{20, 30}, {130, 30}, {240, 30}, {20, 85}, {130, 85}, {240, 85}, {20, 140}},
                               {380, 200}},
                      GridCase{"ThreeColumnsCentred",
                               GridConstraint::FixedColumnCount,
                               3,
                               TextAnchor::UpperCenter,
                               4,
                               // The block is 320 wide in 540 of room: 110 to spare on each side.
                               {{130, 30}, {240, 30}, {350, 30}, {130, 85}},
                               {380, 145}},
                      GridCase{"FewerChildrenThanColumnsCentre",
                               GridConstraint::FixedColumnCount,
                               3,
                               TextAnchor::MiddleCenter,
                               2,
                               // 210 x 50 in 540 x 360 of room.
                               {{185, 185}, {295, 185}},
                               {380, 90}},
                      GridCase{"FlexibleFitsTheWidth",
                               GridConstraint::Flexible,
                               0,
                               TextAnchor::UpperLeft,
                               6,
                               // (540 + 10) / 110 = 5 columns.
                               {{20, 30}, {130, 30}, {240, 30}, {350, 30}, {460, 30}, {20, 85}},
                               {380, 145}},
                      GridCase{"TwoRows",
                               GridConstraint::FixedRowCount,
                               2,
                               TextAnchor::UpperLeft,
                               5,
                               {{20, 30}, {130, 30}, {240, 30}, {20, 85}, {130, 85}},
                               {380, 145}},
                      GridCase{"Empty", GridConstraint::FixedColumnCount, 3, TextAnchor::UpperLeft, 0, {}, {380, 40}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(UiGridLayoutWorkTest, AMovedCellStaysUntilTheLayoutChanges) {
  headless::Harness harness;
  Object* canvas = UI::CreateCanvas("Canvas");
  Object* gridObject = uitest::Box("Grid", canvas, {0, 0}, {600, 400}, false);
  auto* grid = gridObject->AddComponent<GridLayout>();
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  Object* first = uitest::Box("First", gridObject, {0, 0}, {1, 1});
  harness.Step();
  const Vec2 placed = RectOf(first)->anchoredPosition;
  // As a tween would: the layout leaves it there while nothing changes.
  RectOf(first)->SetPosition(RectOf(first)->Position() + Vec3{1, 1, 0});
  harness.Step(2);
  // One world unit is 100 canvas pixels, hence the 100.
  EXPECT_NEAR(RectOf(first)->anchoredPosition.x, placed.x + 100, eps);
  // A new cell redoes the layout.
  Object* second = uitest::Box("Second", gridObject, {0, 0}, {1, 1});
  harness.Step();
  EXPECT_NEAR(RectOf(first)->anchoredPosition.x, placed.x, eps);
  EXPECT_NEAR(RectOf(first)->anchoredPosition.y, placed.y, eps);
  // The second column starts 100 further right with the default cell size and spacing, the same
  // distance as the move above by coincidence of numbers.
  EXPECT_NEAR(RectOf(second)->anchoredPosition.x, placed.x + 100, eps);
  // A destroyed cell leaves its place at once.
  Object::Destroy(first);
  // Rebuilt directly, with no frame in between, so the destroyed cell must already be left out.
  LayoutSystem::Current().Rebuild();
  EXPECT_NEAR(RectOf(second)->anchoredPosition.x, placed.x, eps);
}

// A grid of many cells is not compared whole every frame: its own size and
// settings, and cells added, hidden or destroyed, are taken up at once; a
// value of one cell changed from outside within a few frames.
TEST(UiGridLayoutWorkTest, ALargeGridTakesUpEveryChange) {
  headless::Harness harness;
  Object* canvas = UI::CreateCanvas("Canvas");
  Object* gridObject = uitest::Box("Grid", canvas, {0, 0}, {600, 400}, false);
  auto* grid = gridObject->AddComponent<GridLayout>();
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->cellSize = {100, 50};
  std::vector<Object*> cells;
  const int count = static_cast<int>(LayoutGroup::kCheckedPerFrame) * 5;
  for (int i = 0; i < count; ++i) cells.push_back(uitest::Box("Cell", gridObject, {0, 0}, {1, 1}));
  harness.Step();
  const Vec2 second = RectOf(cells[1])->anchoredPosition;
  EXPECT_NEAR(RectOf(cells.back())->sizeDelta.x, 100, eps);
  // Hidden: the next cell takes its place in the same frame's layout.
  cells[0]->SetActive(false);
  harness.Step();
  EXPECT_NEAR(RectOf(cells[2])->anchoredPosition.x, second.x, eps);
  cells[0]->SetActive(true);
  harness.Step();
  EXPECT_NEAR(RectOf(cells[1])->anchoredPosition.x, second.x, eps);
  // New settings at once.
  grid->cellSize = {120, 50};
  harness.Step();
  EXPECT_NEAR(RectOf(cells.back())->sizeDelta.x, 120, eps);
  // A late cell's size changed from outside: put right within a few frames.
  RectOf(cells[count - 3])->sizeDelta = {7, 7};
  harness.Step(6);
  EXPECT_NEAR(RectOf(cells[count - 3])->sizeDelta.x, 120, eps);
  // A cell added at the end is placed in its frame.
  Object* extra = uitest::Box("Extra", gridObject, {0, 0}, {1, 1});
  harness.Step();
  EXPECT_NEAR(RectOf(extra)->sizeDelta.x, 120, eps);
}

// A child left out by its layout element takes its place again as soon as
// it takes part, and leaves it as soon as it stops.
TEST(UiGridLayoutWorkTest, AChildLeftOutTakesPartAgainAtOnce) {
  headless::Harness harness;
  Object* canvas = UI::CreateCanvas("Canvas");
  Object* gridObject = uitest::Box("Grid", canvas, {0, 0}, {600, 400}, false);
  auto* grid = gridObject->AddComponent<GridLayout>();
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  Object* first = uitest::Box("First", gridObject, {0, 0}, {1, 1});
  Object* second = uitest::Box("Second", gridObject, {0, 0}, {1, 1});
  auto* element = first->AddComponent<LayoutElement>();
  element->ignoreLayout = true;
  harness.Step();
  const Vec2 firstPlace = RectOf(second)->anchoredPosition;
  element->ignoreLayout = false;
  harness.Step();
  EXPECT_NEAR(RectOf(first)->anchoredPosition.x, firstPlace.x, eps);
  EXPECT_GT(RectOf(second)->anchoredPosition.x, firstPlace.x + 1);
  element->ignoreLayout = true;
  harness.Step();
  EXPECT_NEAR(RectOf(second)->anchoredPosition.x, firstPlace.x, eps);
}

}  // namespace
}  // namespace engine
