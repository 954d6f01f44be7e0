/*
 * Checks where a horizontal layout puts three children and how wide and high it makes them. Each
 * row of the table sets the control, expand and alignment options, one frame is stepped so that
 * the layout runs, and the resulting rectangles are compared with positions measured from the
 * row's own edges. A separate test checks the preferred size, which is read without stepping a
 * frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using uitest::RectOf;

// Wide enough for the rounding in widths that are thirds of a pixel, yet far below a visible
// shift.
constexpr float eps = 1e-2f;

// Rows are filled by position, and four booleans stand side by side, so a swapped pair would
// compile and test something else.
struct RowCase {
  std::string name;
  bool controlWidth, controlHeight, expandWidth, expandHeight;
  TextAnchor alignment;
  // Has to be empty or hold one pair for each of the three children, since the test indexes it by
  // child.
  std::vector<std::pair<float, float>> elements;  // min and preferred width per child; empty: none
  std::vector<float> lefts, widths;               // from the row's left edge
  float top, height;                              // from the row's top edge, the same for every child
};

// Makes GoogleTest print the row's name instead of its bytes when a case fails.
void PrintTo(const RowCase& row, std::ostream* out) { *out << row.name; }

class UiHorizontalLayoutTest : public ::testing::TestWithParam<RowCase> {};

// A 500 x 100 row, padding 10 left and right and 5 top and bottom, spacing
// 10; children 50, 100 and 70 wide, 40 high.
TEST_P(UiHorizontalLayoutTest, PlacesChildrenInARow) {
  const RowCase& c = GetParam();
  headless::Harness harness;
  Object* canvas = UI::CreateCanvas("Canvas");
  Object* rowObject = uitest::Box("Row", canvas, {0, 0}, {500, 100}, false);
  auto* row = rowObject->AddComponent<HorizontalLayout>();
  // The order is left, right, top, bottom. This leaves 480 x 90 for the children, and the two gaps
  // of 10 leave 460 for their widths. The children's own widths add up to 220, so 240 is to spare.
  row->padding = {10, 10, 5, 5};
  row->spacing = 10;
  row->childControlWidth = c.controlWidth;
  row->childControlHeight = c.controlHeight;
  row->childForceExpandWidth = c.expandWidth;
  row->childForceExpandHeight = c.expandHeight;
  row->childAlignment = c.alignment;
  std::vector<Object*> children;
  const float widths[] = {50, 100, 70};
  for (size_t i = 0; i < 3; ++i) {
    children.push_back(uitest::Box("Child" + std::to_string(i), rowObject, {0, 0}, {widths[i], 40}));
    // Without pairs no layout element is added at all, which differs from adding one whose widths
    // are 0.
    if (!c.elements.empty()) {
      auto* element = children.back()->AddComponent<LayoutElement>();
      element->minWidth = c.elements[i].first;
      element->preferredWidth = c.elements[i].second;
    }
  }
  // The layout runs during the frame; before this step the children still have the positions and
  // sizes they were made with.
  harness.Step();

  // The row's rectangle is the reference, so the expected numbers do not depend on where the row
  // sits on the canvas.
  const Rect area = RectOf(rowObject)->CanvasRect();
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    const Rect r = RectOf(children[i])->CanvasRect();
    EXPECT_NEAR(r.x - area.x, c.lefts[i], eps);
    EXPECT_NEAR(r.width, c.widths[i], eps);
    // Canvas y grows upwards, so the distance from the top is the difference of the upper edges,
    // not of the y values.
    EXPECT_NEAR(area.YMax() - r.YMax(), c.top, eps);
    EXPECT_NEAR(r.height, c.height, eps);
  }
}

// Sharing 460 among three children gives 153 1/3 each. The lefts follow as 10, then 10 + 153 1/3 +
// 10 = 173 1/3, then 336 2/3.
constexpr float third = 1.0f / 3.0f;

// In the centred case the block is 240 wide in 480 of room, so it starts at 10 + 120 = 130, and
// the top is 5 + (90 - 40) / 2 = 30. Expanded slots are 130, 180 and 150 wide and start at 10, 150
// and 340; centring moves each child 40 further in. When room is short, the widths lie between
// minimum and preferred: the minimums take 150 and the preferred widths 600, so 460 covers 310 /
// 450 of the difference, and 50 + 150 * 310 / 450 is 153 1/3.
INSTANTIATE_TEST_SUITE_P(UiRows, UiHorizontalLayoutTest,
                         ::testing::Values(RowCase{"KeepSizesUpperLeft",
                                                   false,
                                                   false,
                                                   false,
                                                   false,
                                                   TextAnchor::UpperLeft,
                                                   {},
                                                   {10, 70, 180},
                                                   {50, 100, 70},
                                                   5,
                                                   40},
                                           RowCase{"KeepSizesMiddleCenter",
                                                   false,
                                                   false,
                                                   false,
                                                   false,
                                                   TextAnchor::MiddleCenter,
                                                   {},
                                                   {130, 190, 300},
                                                   {50, 100, 70},
                                                   30,
                                                   40},
                                           // 240 px to spare: each child's slot is 80 wider than the child.
                                           RowCase{"ExpandedSlotsKeepSizes",
                                                   false,
                                                   false,
                                                   true,
                                                   true,
                                                   TextAnchor::UpperLeft,
                                                   {},
                                                   {10, 150, 340},
                                                   {50, 100, 70},
                                                   5,
                                                   40},
                                           RowCase{"ExpandedSlotsCentreTheirChild",
                                                   false,
                                                   false,
                                                   true,
                                                   false,
                                                   TextAnchor::MiddleCenter,
                                                   {},
                                                   {50, 190, 380},
                                                   {50, 100, 70},
                                                   30,
                                                   40},
                                           RowCase{"ControlledAndExpandedShareTheRow",
                                                   true,
                                                   true,
                                                   true,
                                                   true,
                                                   TextAnchor::UpperLeft,
                                                   {},
                                                   {10, 173 + third, 336 + 2 * third},
                                                   {153 + third, 153 + third, 153 + third},
                                                   5,
                                                   90},
                                           RowCase{"ControlledTakePreferredWidths",
                                                   true,
                                                   false,
                                                   false,
                                                   false,
                                                   TextAnchor::UpperLeft,
                                                   {{0, 80}, {0, 120}, {0, 60}},
                                                   {10, 100, 230},
                                                   {80, 120, 60},
                                                   5,
                                                   40},
                                           RowCase{"ShortOfRoomShrinkTowardsMinimum",
                                                   true,
                                                   false,
                                                   false,
                                                   false,
                                                   TextAnchor::UpperLeft,
                                                   {{50, 200}, {50, 200}, {50, 200}},
                                                   {10, 173 + third, 336 + 2 * third},
                                                   {153 + third, 153 + third, 153 + third},
                                                   5,
                                                   40}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// No frame is stepped here, so the size has to be worked out when asked for and not taken from an
// earlier layout pass. The row's own 500 x 100 has no influence on it.
TEST(UiHorizontalLayoutSizeTest, PreferredSizeIsTheChildrenPlusPaddingAndSpacing) {
  headless::Harness harness;
  Object* canvas = UI::CreateCanvas("Canvas");
  Object* rowObject = uitest::Box("Row", canvas, {0, 0}, {500, 100}, false);
  auto* row = rowObject->AddComponent<HorizontalLayout>();
  row->padding = {10, 10, 5, 5};
  row->spacing = 10;
  uitest::Box("A", rowObject, {0, 0}, {50, 40});
  uitest::Box("B", rowObject, {0, 0}, {100, 60});
  // An inactive child must add neither its width nor a gap; counted in, it would bring the width
  // to 290.
  uitest::Box("Off", rowObject, {0, 0}, {100, 60})->SetActive(false);
  // The width is 10 + 50 + 10 + 100 + 10 = 180. Across the row only the tallest child counts, so
  // the height is 60 plus 5 above and 5 below, not the sum of both heights.
  EXPECT_NEAR(row->PreferredSize().x, 180, eps);
  EXPECT_NEAR(row->PreferredSize().y, 70, eps);
}

}  // namespace
}  // namespace engine
