/*
 * Checks where UI rectangles end up, from anchors, pivot and offsets through canvas coordinates to
 * world units and screen pixels. The placement tests hang a child on a panel whose pivot is its
 * top-left corner, so that a mix-up of pivot, corner and centre shows in the numbers. Canvas
 * coordinates have their origin in the centre with y up, screen coordinates in the top-left corner
 * with y down. The screen tests then fit one canvas to several screen sizes and convert a point
 * back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using uitest::RectOf;

constexpr float eps = 1e-3f;

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

// The rows are filled by position, so the field order matters. Size is the anchor span times the
// parent's size plus sizeDelta. The local pivot is the point at the pivot's fraction between the
// anchors plus anchoredPosition, measured from the parent's pivot; in the panel it therefore runs
// from 0 to 600 in x and from -400 to 0 in y.
struct PlacementCase {
  std::string name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 size;        // expected
  Vec2 localPivot;  // expected, parent space
  Rect canvasRect;  // expected
};

// GoogleTest finds this through the argument's namespace and prints the row's name in place of its
// raw bytes, so it has to stay beside the type.
void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

class UiRectTransformHelpersTest : public ::testing::Test {
 protected:
  // A 600 x 400 panel whose pivot is its top-left corner, that corner at
  // (100, -50) on the canvas: its rectangle spans x 100..700, y -450..-50.
  UiRectTransformHelpersTest() {
    canvas = UI::CreateCanvas("Canvas");
    panel = UI::CreateElement("Panel", canvas);
    RectOf(panel)->pivot = {0, 1};
    RectOf(panel)->Place({0.5f, 0.5f}, {100, -50}, {600, 400});
  }

  // A 100 x 50 child centred in the panel: pivot at (400, -250) on the canvas.
  static PlacementCase Centred() {
    // The name and the expected values stay empty, because Child reads only the five input fields.
    return {"", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {}, {}, {}};
  }

  // Sets the fields directly instead of calling Place or Stretch, so a wrong result points to the
  // layout arithmetic and not to those helpers. The element belongs to the panel; the returned
  // pointer does not own it.
  RectTransform* Child(const PlacementCase& c) {
    RectTransform* rect = RectOf(UI::CreateElement("Child", panel));
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.anchoredPosition;
    rect->sizeDelta = c.sizeDelta;
    return rect;
  }

  headless::Harness harness;
  Object* canvas = nullptr;
  Object* panel = nullptr;
};

// Takes the parameter through an interface so that it can share the panel fixture with the plain
// TEST_F cases, which have no parameter.
class UiRectTransformTest : public UiRectTransformHelpersTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(UiRectTransformTest, PlacesTheRectangleByAnchorsPivotAndOffsets) {
  const PlacementCase& c = GetParam();
  RectTransform* rect = Child(c);
  EXPECT_NEAR(rect->Size().x, c.size.x, eps);
  EXPECT_NEAR(rect->Size().y, c.size.y, eps);
  EXPECT_NEAR(rect->LocalPivotPosition().x, c.localPivot.x, eps);
  EXPECT_NEAR(rect->LocalPivotPosition().y, c.localPivot.y, eps);
  ExpectRect(rect->CanvasRect(), c.canvasRect);
  // A local rectangle is measured from the element's own pivot: for the centred 100 x 50 child it
  // is (-50, -25, 100, 50).
  ExpectRect(rect->LocalRect(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y, c.size.x, c.size.y});
  // The parent's rectangle is measured from the parent's pivot, the top-left corner here, so it
  // lies wholly below zero in y.
  ExpectRect(rect->ParentRect(), {0, -400, 600, 400});
  // World units: the pivot's canvas position over 100.
  const Vec3 world = rect->Position();
  // For the centred child, 350 + 0.5 * 100 = 400 canvas px, which is 4 world units.
  EXPECT_NEAR(world.x * 100, c.canvasRect.x + c.pivot.x * c.size.x, eps);
  EXPECT_NEAR(world.y * 100, c.canvasRect.y + c.pivot.y * c.size.y, eps);
}

// StretchShrunkBottomLeftPivot, traced: the anchors span the whole panel, so the size is 600 - 40
// by 400 - 20, or 560 x 380. Its pivot sits at the panel's bottom-left corner (0, -400) plus (10,
// 5), giving (10, -395), and adding the panel's pivot (100, -50) gives (110, -445) on the canvas.
// With a pivot of (0, 0) that is also the rectangle's corner.
INSTANTIATE_TEST_SUITE_P(
    UiPlacements, UiRectTransformTest,
    ::testing::Values(
        PlacementCase{"CentredPoint",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0, 0},
                      {100, 50},
                      {100, 50},
                      {300, -200},
                      {350, -275, 100, 50}},
        PlacementCase{"FullStretch",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {0, 0},
                      {0, 0},
                      {600, 400},
                      {300, -200},
                      {100, -450, 600, 400}},
        PlacementCase{"StretchShrunkBottomLeftPivot",
                      {0, 0},
                      {1, 1},
                      {0, 0},
                      {10, 5},
                      {-40, -20},
                      {560, 380},
                      {10, -395},
                      {110, -445, 560, 380}},
        PlacementCase{
            "TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {80, 60}, {80, 60}, {580, -30}, {600, -140, 80, 60}},
        PlacementCase{"BottomStrip",
                      {0, 0},
                      {1, 0},
                      {0.5f, 0},
                      {0, 15},
                      {-100, 40},
                      {500, 40},
                      {300, -385},
                      {150, -435, 500, 40}},
        PlacementCase{"OffCentreAnchors",
                      {0.25f, 0.5f},
                      {0.75f, 1},
                      {0.5f, 0.5f},
                      {0, 0},
                      {0, -100},
                      {300, 100},
                      {300, -100},
                      {250, -200, 300, 100}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(UiRectTransformHelpersTest, TheCanvasIsTheWholeCanvasCentredOnTheOrigin) {
  RectTransform* rect = RectOf(canvas);
  rect->anchoredPosition = {300, 300};  // ignored: a canvas stays put
  EXPECT_TRUE(rect->IsCanvasRoot());
  ExpectRect(rect->CanvasRect(), {-540, -960, 1080, 1920});
  EXPECT_EQ(rect->Position(), (Vec3{0, 0, 0}));
  // The default screen is 540 x 960, half the canvas size each way, and its origin is the top-left
  // corner.
  ExpectRect(rect->ScreenRect(), {0, 0, 540, 960});
}

TEST_F(UiRectTransformHelpersTest, AncestorScaleAppliesToOffsetsAndSizes) {
  RectOf(panel)->localScale = {2, 2, 1};
  RectTransform* rect = Child(Centred());
  // The panel's pivot stays at (100, -50); the child's offset (300, -200) doubles.
  ExpectRect(rect->CanvasRect(), {600, -500, 200, 100});
  // The child's pivot lies at 100 + 2 * 300 = 700 and -50 - 2 * 200 = -450 canvas px, over 100 in
  // world units.
  EXPECT_NEAR(rect->Position().x, 7, eps);
  EXPECT_NEAR(rect->Position().y, -4.5f, eps);
}

TEST_F(UiRectTransformHelpersTest, SetPositionTakesWorldUnitsAndMovesTheAnchoredPosition) {
  RectOf(panel)->localScale = {2, 2, 1};
  RectTransform* rect = Child(Centred());
  rect->SetPosition({1.5f, -2, 0});
  EXPECT_NEAR(rect->Position().x, 1.5f, eps);
  EXPECT_NEAR(rect->Position().y, -2, eps);
  // From (7, -4.5) to (1.5, -2): 550 and 250 canvas px, halved by the panel's scale.
  EXPECT_NEAR(rect->anchoredPosition.x, -275, eps);
  EXPECT_NEAR(rect->anchoredPosition.y, 125, eps);
  ExpectRect(rect->CanvasRect(), {50, -250, 200, 100});
}

TEST_F(UiRectTransformHelpersTest, PlainChildrenFollowTheElementInWorldUnits) {
  RectTransform* rect = Child(Centred());
  Object* marker = Object::Create("Marker", rect->Owner());
  // One world unit is 100 canvas px, so the marker lands one unit right of the child's pivot at
  // (4, -2.5).
  marker->GetTransform()->localPosition = {1, 0, 0};
  EXPECT_NEAR(marker->GetTransform()->Position().x, 5, eps);
  EXPECT_NEAR(marker->GetTransform()->Position().y, -2.5f, eps);
}

TEST_F(UiRectTransformHelpersTest, BuilderHelpersSetAnchorsAndSizes) {
  RectTransform* stretched = RectOf(UI::CreateElement("Stretched", panel));
  // The margins are left, bottom, right and top: x starts at 100 + 10, y at -450 + 20, and the
  // size is 600 - 10 - 30 by 400 - 20 - 40.
  stretched->Stretch(10, 20, 30, 40);
  ExpectRect(stretched->CanvasRect(), {110, -430, 560, 340});

  RectTransform* placed = RectOf(UI::CreateElement("Placed", panel));
  placed->pivot = {0, 0};
  // The anchor is the panel's bottom-right corner, (700, -450) on the canvas; the offset moves the
  // bottom-left pivot to (650, -440).
  placed->Place({1, 0}, {-50, 10}, {40, 30});
  ExpectRect(placed->CanvasRect(), {650, -440, 40, 30});

  // The anchors stay stretched, so the wanted size is reached through sizeDelta: 200 - 600 = -400
  // in x.
  stretched->SetSize({200, 100});
  EXPECT_NEAR(stretched->Size().x, 200, eps);
  EXPECT_NEAR(stretched->Size().y, 100, eps);
  EXPECT_NEAR(stretched->sizeDelta.x, -400, eps);
  stretched->SetHeight(50);
  EXPECT_NEAR(stretched->Size().y, 50, eps);
  EXPECT_NEAR(stretched->Size().x, 200, eps);
}

struct ScreenCase {
  std::string name;
  int width, height;
  Vec2 canvasSize;
  // Screen pixels for one canvas unit.
  float scale;
  Rect full, centred, top;  // screen rects of three elements
};

void PrintTo(const ScreenCase& row, std::ostream* out) { *out << row.name; }

class UiScreenRectTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(UiScreenRectTest, FitsTheReferenceCanvasToTheScreen) {
  const ScreenCase& c = GetParam();
  headless::Harness harness;
  harness.Backend().SetScreenSize(c.width, c.height);
  Object* canvas = UI::CreateCanvas("Canvas");
  RectTransform* full = RectOf(UI::CreateElement("Full", canvas));
  full->Stretch();
  RectTransform* centred = RectOf(uitest::Box("Centred", canvas, {0, 0}, {100, 100}));
  RectTransform* top = RectOf(UI::CreateElement("Top", canvas));
  // With the pivot on the top edge, the offset of -100 puts that edge 100 units below the canvas
  // top, and the centre 150 below it.
  top->pivot = {0.5f, 1};
  top->Place({0.5f, 1}, {0, -100}, {200, 100});

  const auto* scaler = canvas->GetComponent<CanvasScaler>();
  EXPECT_NEAR(scaler->CanvasSize(c.width, c.height).x, c.canvasSize.x, eps);
  EXPECT_NEAR(scaler->CanvasSize(c.width, c.height).y, c.canvasSize.y, eps);
  // Tighter than eps, because an error in the scale is multiplied by the canvas size: 0.001 over
  // 1920 units is nearly 2 pixels.
  EXPECT_NEAR(scaler->ScaleFactor(c.width, c.height), c.scale, 1e-5f);
  ExpectRect(full->ScreenRect(), c.full);
  ExpectRect(centred->ScreenRect(), c.centred);
  ExpectRect(top->ScreenRect(), c.top);
  ExpectRect(RectOf(canvas)->ScreenRect(), c.full);

  // Back from the screen to the canvas.
  const CanvasFit fit = full->Fit();
  // At 540 x 960 the centre of the top element is (270, 75) on the screen and (0, 810) on the
  // canvas, which is 960 - 150.
  const Vec2 back = fit.ToCanvas(c.top.Center());
  EXPECT_NEAR(back.x, 0, eps);
  EXPECT_NEAR(back.y, c.canvasSize.y / 2 - 150, eps);
}

// The scale is the smaller of width / 1080 and height / 1920. On the tall screen that is 1, and
// the spare height makes the canvas taller, 2340 units. On 1280 x 720 it is 720 / 1920 = 0.375;
// the canvas keeps its size, covers 405 pixels of the width and leaves (1280 - 405) / 2 = 437.5 on
// each side.
INSTANTIATE_TEST_SUITE_P(
    UiScreens, UiScreenRectTest,
    ::testing::Values(
        ScreenCase{
            "Default540x960", 540, 960, {1080, 1920}, 0.5f, {0, 0, 540, 960}, {245, 455, 50, 50}, {220, 50, 100, 50}},
        ScreenCase{"Tall1080x2340",
                   1080,
                   2340,
                   {1080, 2340},
                   1,
                   {0, 0, 1080, 2340},
                   {490, 1120, 100, 100},
                   {440, 100, 200, 100}},
        ScreenCase{"Pillarbox1280x720",
                   1280,
                   720,
                   {1080, 1920},
                   0.375f,
                   {437.5f, 0, 405, 720},
                   {621.25f, 341.25f, 37.5f, 37.5f},
                   {602.5f, 37.5f, 75, 37.5f}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(UiScreenTest, ReportsTheBackendsSizeAndSafeArea) {
  headless::Harness harness;
  EXPECT_EQ(Screen::Width(), 540);
  EXPECT_EQ(Screen::Height(), 960);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
  harness.Backend().SetScreenSize(1080, 2340);
  // No frame is stepped before the checks, so Screen has to report the new values at once. The
  // area leaves out 102 pixels at one end and 2340 - 102 - 2130 = 108 at the other, so swapped
  // ends would show.
  harness.Backend().SetSafeArea({0, 102, 1080, 2130});
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 2340);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 102, 1080, 2130}));
}

}  // namespace
}  // namespace engine
