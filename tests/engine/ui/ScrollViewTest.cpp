#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using uitest::RectOf;

constexpr float eps = 1e-2f;

// A 1000 x 1000 scroll view at the canvas centre (500 x 500 screen pixels at
// 540 x 960) whose content is a 4-column grid of 250 x 100 cells, each a
// button that counts its clicks.
class UiScrollViewTest : public ::testing::Test {
 protected:
  void Build(int count) {
    canvas = UI::CreateCanvas("Canvas");
    scroll = UI::CreateScrollView("List", canvas);
    RectOf(scroll->Owner())->Place({0.5f, 0.5f}, {0, 0}, {1000, 1000});
    auto* grid = scroll->content->Owner()->AddComponent<GridLayout>();
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->cellSize = {250, 100};
    clicks.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
      Object* cell = UI::CreateElement("Cell" + std::to_string(i), scroll->content->Owner());
      cell->AddComponent<Image>();
      cell->AddComponent<Button>()->onClick.AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
      cells.push_back(cell);
    }
    harness.Step();
  }

  Rect View() const { return scroll->Viewport()->CanvasRect(); }
  Rect Content() const { return scroll->content->CanvasRect(); }
  // How far the content's top is above the viewport's top (canvas px).
  float Scrolled() const { return Content().YMax() - View().YMax(); }
  Vec2 Screen(Vec2 canvasPoint) const { return uitest::OnScreen(canvas, canvasPoint); }

  // Drags from `from` by `by` screen pixels in `steps` frames, then lets go
  // one frame later unless `release` is false.
  void Drag(Vec2 from, Vec2 by, int steps, bool release = true) {
    Input::QueuePointerDown(from);
    harness.Step();
    for (int i = 1; i <= steps; ++i) {
      Input::QueuePointerMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      harness.Step();
    }
    if (!release) return;
    Input::QueuePointerUp(from + by);
    harness.Step();
  }

  headless::Harness harness;
  Object* canvas = nullptr;
  ScrollView* scroll = nullptr;
  std::vector<Object*> cells;
  std::vector<int> clicks;
};

TEST_F(UiScrollViewTest, NormalizedPositionReadsAndWritesBothWays) {
  Build(100);  // 25 rows: 2500 high, 1500 beyond the viewport
  EXPECT_NEAR(Content().height, 2500, eps);
  EXPECT_NEAR(scroll->ScrollableHeight(), 1500, eps);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, eps);
  EXPECT_NEAR(Scrolled(), 0, eps);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Content().y, View().y, eps);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, eps);

  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(Scrolled(), 1125, eps);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
  harness.Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);

  scroll->SetVerticalNormalizedPosition(2);
  EXPECT_NEAR(Scrolled(), 0, eps);
  scroll->SetVerticalNormalizedPosition(-1);
  EXPECT_NEAR(Scrolled(), 1500, eps);
}

TEST_F(UiScrollViewTest, ContentIsClampedToTheViewportEdges) {
  Build(100);
  scroll->content->anchoredPosition.y = 99999;
  harness.Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, eps);
  EXPECT_NEAR(Scrolled(), 1500, eps);
  scroll->content->anchoredPosition.y = -500;
  harness.Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, eps);
  EXPECT_NEAR(Scrolled(), 0, eps);
}

TEST_F(UiScrollViewTest, ShortContentStaysAtTheTop) {
  Build(8);  // 2 rows, 200 high
  EXPECT_NEAR(scroll->ScrollableHeight(), 0, eps);
  scroll->SetVerticalNormalizedPosition(0);
  harness.Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, eps);
  EXPECT_NEAR(Scrolled(), 0, eps);
  Drag(Screen({0, 0}), {0, -100}, 5);
  harness.Step(30);
  EXPECT_NEAR(Scrolled(), 0, eps);
}

TEST_F(UiScrollViewTest, DraggingScrollsGlidesAndStopsWithoutClicking) {
  Build(100);
  // Ten frames of 20 screen px upwards: 400 canvas px at scale 0.5.
  Drag(Screen({-375, 0}), {0, -200}, 10, false);
  EXPECT_TRUE(scroll->IsDragging());
  EXPECT_NEAR(Scrolled(), 400, eps);
  EXPECT_FALSE(cells[16]->GetComponent<Button>()->IsPressed());  // the drag took over the press
  EXPECT_GT(scroll->Velocity(), 0);

  Input::QueuePointerUp(Screen({-375, 0}) + Vec2{0, -200});
  harness.Step();
  EXPECT_FALSE(scroll->IsDragging());
  const float released = Scrolled();
  EXPECT_GT(released, 400);  // gliding on
  harness.Step(10);
  EXPECT_GT(Scrolled(), released);
  harness.RunFor(10);
  EXPECT_EQ(scroll->Velocity(), 0);
  const float rest = Scrolled();
  harness.Step(5);
  EXPECT_EQ(Scrolled(), rest);
  EXPECT_LE(rest, 1500 + eps);
  for (int count : clicks) EXPECT_EQ(count, 0);
}

// A long list costs what its viewport shows: the walk that paints and
// hit-tests reaches only the rows in sight, whichever they are.
TEST_F(UiScrollViewTest, TheWalkReachesOnlyTheRowsInSight) {
  Build(2000);
  auto reached = [] {
    std::vector<std::string> names;
    UI::VisitDrawOrder([&](const UI::Node& node) {
      if (node.object->Name().starts_with("Cell")) names.push_back(node.object->Name());
      return true;
    });
    return names;
  };
  // Ten rows of four, and the row touching the bottom edge.
  std::vector<std::string> top = reached();
  EXPECT_GE(top.size(), 40u);
  EXPECT_LE(top.size(), 44u);
  EXPECT_EQ(top.front(), "Cell0");

  scroll->SetVerticalNormalizedPosition(0);  // the bottom of the list
  harness.Step();
  std::vector<std::string> bottom = reached();
  EXPECT_GE(bottom.size(), 40u);
  EXPECT_LE(bottom.size(), 44u);
  EXPECT_EQ(bottom.back(), "Cell1999");
  // A tap lands on a row in sight.
  const Object* hit = EventSystem::Current().Raycast(Screen({-375, 0}));
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(std::find(bottom.begin(), bottom.end(), hit->Name()), bottom.end()) << hit->Name();
}

// The walk finds the rows in sight of a long grid by a search, not by
// visiting every cell: what it reaches is exactly the cells that touch the
// viewport, as a visit of every cell would find, with hidden cells among
// them and a cell nudged off its place by a tween.
TEST_F(UiScrollViewTest, TheRowsInSightAreFoundAsAVisitOfEveryCellFindsThem) {
  Build(3000);
  for (size_t i = 0; i < cells.size(); i += 7) cells[i]->SetActive(false);
  harness.Step();
  scroll->SetVerticalNormalizedPosition(0.37f);
  harness.Step();
  // Nudged down by half a row, as a shake or a bounce would.
  Object* nudged = nullptr;
  for (Object* cell : cells) {
    const Rect r = RectOf(cell)->CanvasRect();
    if (cell->ActiveSelf() && r.y < View().YMax() && r.YMax() > View().y) {
      nudged = cell;
      break;
    }
  }
  ASSERT_NE(nudged, nullptr);
  RectOf(nudged)->anchoredPosition.y -= 50;
  auto reached = [] {
    std::vector<std::string> names;
    UI::VisitDrawOrder([&](const UI::Node& node) {
      if (node.object->Name().starts_with("Cell")) names.push_back(node.object->Name());
      return true;
    });
    return names;
  };
  std::vector<std::string> expected;
  const Rect view = View();
  for (Object* cell : cells) {
    const Rect r = RectOf(cell)->CanvasRect();
    if (cell->ActiveSelf() && r.x <= view.XMax() && view.x <= r.XMax() && r.y <= view.YMax() && view.y <= r.YMax())
      expected.push_back(cell->Name());
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(reached(), expected);
  EXPECT_NE(std::find(expected.begin(), expected.end(), nudged->Name()), expected.end());
}

TEST_F(UiScrollViewTest, DraggingPastTheEndsStopsAtThem) {
  Build(100);
  Drag(Screen({0, 0}), {0, -1500}, 3);
  EXPECT_NEAR(Scrolled(), 1500, eps);
  harness.RunFor(3);
  EXPECT_NEAR(Scrolled(), 1500, eps);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, eps);
  Drag(Screen({0, 0}), {0, 2000}, 4);
  harness.RunFor(3);
  EXPECT_NEAR(Scrolled(), 0, eps);
}

TEST_F(UiScrollViewTest, TheViewportClipsWhatCanBeTapped) {
  Build(100);
  // Row 10 lies just below the viewport, still on the screen.
  Object* below = cells[40];
  const Rect onScreen = RectOf(below)->ScreenRect();
  EXPECT_GT(onScreen.y, scroll->ViewportScreenRect().YMax() - eps);
  EXPECT_EQ(EventSystem::Current().Raycast(onScreen.Center()), nullptr);
  EXPECT_FALSE(EventSystem::Current().Tap(below));
  harness.Step();
  EXPECT_EQ(clicks[40], 0);

  // Half way down row 10 is well inside.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_TRUE(EventSystem::Current().Tap(below));
  harness.Step();
  EXPECT_EQ(clicks[40], 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FALSE(EventSystem::Current().Tap(below));
  EXPECT_TRUE(EventSystem::Current().Tap(cells[99]));
  harness.Step();
  EXPECT_EQ(clicks[40], 1);
  EXPECT_EQ(clicks[99], 1);
}

TEST_F(UiScrollViewTest, AThousandCellGridBuildsAndScrolls) {
  Build(1000);  // 250 rows: 25000 high
  EXPECT_NEAR(scroll->ScrollableHeight(), 24000, 0.5f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  harness.Step();
  // The viewport's centre shows row 125 (content y 12500..12600), column 1.
  Object* hit = EventSystem::Current().Raycast(Screen({-125, -50}));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Name(), "Cell501");

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_TRUE(EventSystem::Current().Tap(cells[999]));
  harness.Step();
  EXPECT_EQ(clicks[999], 1);

  const float before = Scrolled();
  Drag(Screen({0, 0}), {0, 150}, 3);
  harness.RunFor(2);
  EXPECT_LT(Scrolled(), before - 300 + eps);
}

}  // namespace
}  // namespace engine
