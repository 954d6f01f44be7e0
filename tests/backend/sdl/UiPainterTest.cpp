// Map of this file:
//   panels and fills      colour, rounded corners, shadows, gradients, outlines, fill amount
//   buttons               the pressed look of every kind of button
//   layering              alpha, sorting order, inactive objects, local scale
//   text                  clipping, alignment, best fit, text typed out
//   scroll views and bars clipping, the bars beside the canvas and the dim over them
//   pictures              PNG and SVG, tints, aspect
//   fingerprint           a frame that shows no change is not presented again
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "backend/headless/Harness.h"
#include "backend/sdl/PictureCache.h"
#include "backend/sdl/UiPainter.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Image;
using engine::Object;
using engine::RectTransform;
using engine::Text;
using engine::UI;
using engine::Vec2;
using sdltest::Picture;
using sdltest::Pixel;

const Color kPanel{0.2f, 0.4f, 0.8f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kBlack{0, 0, 0, 1};
const Pixel kBar{14, 14, 20, 255};  // CanvasScaler::defaultLetterboxColor
const Pixel kWhitePixel{255, 255, 255, 255};

// Rounds to the nearest byte, so 0.5 becomes 128 and kPanel becomes 51, 102, 204. Nothing is
// clamped, so the components must lie between 0 and 1.
Pixel ToPixel(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as those
// made through UI.
RectTransform* Rt(Object* o) { return static_cast<RectTransform*>(o->GetTransform()); }

// A centred element of `size` reference pixels.
Object* Element(const char* name, Object* parent, Vec2 size, Vec2 position = {}) {
  Object* o = UI::CreateElement(name, parent);
  // The position is an offset from the parent's centre with y pointing up, whereas screenshot rows
  // count down. On a 540 x 960 screen one reference pixel is half a screen pixel, so a position of
  // {0, 300} lands at row 480 - 150 = 330.
  Rt(o)->Place({0.5f, 0.5f}, position, size);
  return o;
}

// Returns the component and not the object, so callers can set its look directly and reach the
// object through Owner().
Image* Panel(Object* parent, Vec2 size, Color colour, Vec2 position = {}) {
  Image* image = Element("Panel", parent, size, position)->AddComponent<Image>();
  image->color = colour;
  return image;
}

// Without it, the pixels around a panel show the bars' colour. Tests that look for shadows, dark
// text or blending add it first to have a known white underneath.
Image* Background(Object* canvas, Color colour = kWhite) {
  Object* o = UI::CreateElement("Background", canvas);
  Rt(o)->Stretch();
  Image* image = o->AddComponent<Image>();
  image->color = colour;
  return image;
}

// All three channels must be low, so pure red or blue does not count as dark, nor do the paler
// pixels of an anti-aliased black edge.
bool IsDark(Pixel p) { return p.r < 128 && p.g < 128 && p.b < 128; }

headless::HarnessOptions WithAssets(const std::string& dir) {
  headless::HarnessOptions options;
  options.assetsDir = dir;
  return options;
}

// Each test paints with an empty assets folder of its own.
class UiPainterTest : public ::testing::Test {
 protected:
  UiPainterTest() : harness_(WithAssets(assets_.path())) {}

  // Can be called again within a test: the scene is registered under the same name and the new one
  // is then loaded and painted. The builder runs during LoadScene, so pointers it fills in through
  // captured references can be used once Build returns. A failed assertion leaves only Build, not
  // the test.
  void Build(std::function<void()> build) {
    harness_.Engine().RegisterScene("Paint", std::move(build));
    ASSERT_TRUE(harness_.LoadScene("Paint"));
    harness_.Step();
  }

  // Shows the scene as it stands now, even when no step has run since the last change. Each shot
  // gets its own file name, so several from one test never overwrite each other. The check is not
  // fatal because a fatal one cannot be used in a function that returns a value.
  Picture Shot() {
    const std::string path = shots_.path() + "/shot" + std::to_string(count_++) + ".png";
    EXPECT_TRUE(harness_.Backend().Screenshot(path));
    return Picture(path);
  }

  // Adds one for each log line whose level is not Info, the comparison counting as 0 or 1.
  int Problems() const {
    int n = 0;
    for (const engine::LogLine& line : harness_.Log().Lines()) n += line.level != engine::LogLevel::Info;
    return n;
  }

  // The order of these members matters. The harness is given the path of the assets folder when it
  // is constructed, so the folder has to be declared before it. Destruction runs the other way
  // round, so the folders outlive the harness.
  testsupport::TempDir assets_;
  testsupport::TempDir shots_;
  headless::Harness harness_;
  int count_ = 0;
};

struct ScreenCase {
  int width, height;
};

void PrintTo(const ScreenCase& row, std::ostream* out) { *out << row.width << "x" << row.height; }

// The parameter comes in through WithParamInterface because UiPainterTest already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class UiPainterScreenTest : public UiPainterTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiPainterScreenTest, RoundedPanelHasItsColourAtTheCentreAndRoundCorners) {
  const auto [width, height] = GetParam();
  // Set before the scene is built, so that the first step already lays it out for this size.
  harness_.Backend().SetScreenSize(width, height);
  Build([] {
    Image* panel = Panel(UI::CreateCanvas("Canvas"), {600, 400}, kPanel);
    panel->cornerRadius = 80;
  });
  const Picture shot = Shot();
  ASSERT_EQ(shot.Width(), width);
  ASSERT_EQ(shot.Height(), height);
  // Screen pixels per reference pixel. At 540 x 960 it is 0.5, so the 600 x 400 panel covers 300 x
  // 200 pixels and starts at x = 120, y = 380, and its corner radius is 40.
  const float s = static_cast<float>(width) / 1080;
  const int cx = width / 2, cy = height / 2;
  const int left = static_cast<int>(std::lround(cx - 300 * s)), top = static_cast<int>(std::lround(cy - 200 * s));
  EXPECT_TRUE(shot.At(cx, cy).Near(ToPixel(kPanel)));
  // Three pixels inside the middle of an edge is past any blended border and far from the rounded
  // corners, so the plain colour is expected there.
  EXPECT_TRUE(shot.At(cx, top + 3).Near(ToPixel(kPanel)));
  EXPECT_TRUE(shot.At(left + 3, cy).Near(ToPixel(kPanel)));
  // The corner of the bounding box lies outside the rounding.
  EXPECT_TRUE(shot.At(left + 2, top + 2).Near(kBar));
  // Anti-aliased: the rounded edge has pixels between the two colours.
  const int between =
      shot.Count(left, top, cx, cy, [](Pixel p) { return !p.Near(kBar, 8) && !p.Near(ToPixel(kPanel), 8); });
  // Only the upper left quarter of the panel is counted, which holds one rounded corner. A hard
  // edge would have next to no pixels that differ from both colours.
  EXPECT_GT(between, 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiPainterScreenTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{720, 1560}, ScreenCase{1080, 1920}));

TEST_F(UiPainterTest, SoftShadowFallsBelowThePanelAndFadesOut) {
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    Image* panel = Panel(canvas, {400, 400}, kPanel);
    panel->cornerRadius = 20;
    panel->shadow = 40;
    // y points up, so -20 moves the shadow down, by 10 screen pixels at this scale.
    panel->shadowOffset = {0, -20};
    panel->shadowColor = {0, 0, 0, 0.5f};
  });
  const Picture shot = Shot();
  // The 400 reference pixels are 200 on screen, so the panel reaches 100 to each side of the
  // centre row 480.
  const int bottom = 480 + 100, top = 480 - 100;
  const Pixel below = shot.At(270, bottom + 4), above = shot.At(270, top - 4);
  EXPECT_LT(below.r, 200);      // darkened under the panel
  EXPECT_GT(above.r, below.r);  // the offset moves the shadow down
  // A shadow of 40 is 20 screen pixels and the offset adds 10, so 60 pixels below the edge must be
  // untouched white.
  EXPECT_TRUE(shot.At(270, bottom + 60).Near(kWhitePixel));
  EXPECT_TRUE(shot.At(270, 480).Near(ToPixel(kPanel)));
}

TEST_F(UiPainterTest, GradientRunsTopToBottomAndTheOutlineLiesInside) {
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    Image* panel = Panel(canvas, {400, 400}, {1, 0, 0, 1});
    panel->gradient = true;
    panel->gradientBottom = {0, 0, 1, 1};
    panel->outlineWidth = 12;
    panel->outlineColor = kBlack;
  });
  const Picture shot = Shot();
  // Both points lie 20 pixels inside the panel, clear of the outline, which is 12 reference pixels
  // or 6 on screen.
  const Pixel nearTop = shot.At(270, 480 - 80), nearBottom = shot.At(270, 480 + 80);
  EXPECT_GT(nearTop.r, nearTop.b);
  EXPECT_GT(nearBottom.b, nearBottom.r);
  EXPECT_TRUE(IsDark(shot.At(270, 480 - 100 + 3)));  // inside the 6 px border
  // Three pixels outside the edge is still background, so the outline may not grow outwards from
  // the rectangle.
  EXPECT_TRUE(shot.At(270, 480 - 100 - 3).Near(kWhitePixel));
}

// One screen point that the fill must cover and one on the same panel that it must leave free.
struct FillCase {
  engine::FillMethod method;
  Vec2 filled, empty;  // screen points
};

class UiPainterFillTest : public UiPainterTest, public ::testing::WithParamInterface<FillCase> {};

// At an amount of 0.5 the border runs through the panel's centre at (270, 480). The horizontal
// fill keeps the left half, so x = 200 is painted and x = 340 shows the background. The vertical
// one keeps the lower half, so y = 560 is painted and y = 400 is not.
TEST_P(UiPainterFillTest, FillAmountShowsPartOfThePanel) {
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    Image* bar = Panel(canvas, {400, 400}, kPanel);
    bar->fillMethod = GetParam().method;
    bar->fillAmount = 0.5f;
  });
  const Picture shot = Shot();
  const Vec2 filled = GetParam().filled, empty = GetParam().empty;
  EXPECT_TRUE(shot.At(static_cast<int>(filled.x), static_cast<int>(filled.y)).Near(ToPixel(kPanel)));
  EXPECT_TRUE(shot.At(static_cast<int>(empty.x), static_cast<int>(empty.y)).Near(kWhitePixel));
}

// The panel spans 170..370 x 380..580 on screen.
INSTANTIATE_TEST_SUITE_P(Methods, UiPainterFillTest,
                         ::testing::Values(FillCase{engine::FillMethod::Horizontal, {200, 480}, {340, 480}},
                                           FillCase{engine::FillMethod::Vertical, {270, 560}, {270, 400}}));

TEST_F(UiPainterTest, PressedButtonIsDarkenedAndReleasedIsNot) {
  engine::Button* button = nullptr;
  Build([&] {
    Image* image = Panel(UI::CreateCanvas("Canvas"), {400, 200}, kPanel);
    button = image->Owner()->AddComponent<engine::Button>();
  });
  const Pixel normal = Shot().At(270, 480);
  // Calls the handler directly with an empty event, so neither hit testing nor the input queue
  // plays a part in this test.
  button->OnPointerDown({});
  ASSERT_TRUE(button->IsPressed());
  const Pixel pressed = Shot().At(270, 480);
  EXPECT_TRUE(normal.Near(ToPixel(kPanel)));
  // The shade multiplies red, green and blue and leaves alpha alone, so the pressed panel stays
  // opaque.
  EXPECT_TRUE(pressed.Near(ToPixel({kPanel.r * UiPainter::pressedShade, kPanel.g * UiPainter::pressedShade,
                                    kPanel.b * UiPainter::pressedShade, 1})));
  button->OnPointerUp({});
  EXPECT_TRUE(Shot().At(270, 480).Near(normal));
}

// Every kind of button answers the finger: its own image, a picture on a
// child, a bare icon with no fill, a label alone. The button spans
// 170..370 x 430..530 on screen; each case names a pixel that must change.
struct PressedCase {
  // The builder makes the button on the given canvas and returns it; x and y are the screen pixel
  // compared before, during and after the press.
  const char* name;
  std::function<engine::Button*(Object* canvas)> build;
  int x, y;
};

void PrintTo(const PressedCase& row, std::ostream* out) { *out << row.name; }

class UiPainterPressedTest : public UiPainterTest, public ::testing::WithParamInterface<PressedCase> {};

TEST_P(UiPainterPressedTest, APressedButtonLooksPressedAndComesBackWhenLetGo) {
  engine::Button* button = nullptr;
  Build([&] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    button = GetParam().build(canvas);
  });
  const Pixel normal = Shot().At(GetParam().x, GetParam().y);
  button->OnPointerDown({});
  // Runs a frame with the button held, so a look that is applied during an update has been applied
  // before the shot.
  harness_.Step();
  const Pixel pressed = Shot().At(GetParam().x, GetParam().y);
  // The exact shade may differ between kinds of button, so the test only asks that the three
  // channels together drop by more than 15, enough to rule out rounding noise.
  EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b - 15);
  button->OnPointerUp({});
  harness_.Step();
  EXPECT_TRUE(Shot().At(GetParam().x, GetParam().y).Near(normal));
}

// An element of the button's size without an Image of its own, so whatever changes on a press has
// to come from its children.
Object* ButtonElement(Object* canvas) { return Element("Button", canvas, {400, 200}); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, UiPainterPressedTest,
    ::testing::Values(PressedCase{"OwnImage",
                                  [](Object* canvas) {
                                    return Panel(canvas, {400, 200}, kPanel)->Owner()->AddComponent<engine::Button>();
                                  },
                                  270, 480},
                      PressedCase{"ImageOnAChild",
                                  [](Object* canvas) {
                                    Object* button = ButtonElement(canvas);
                                    // Stretch replaces the fixed placement that Panel gave the
                                    // image, so that it follows the button's rectangle.
                                    Rt(Panel(button, {400, 200}, kPanel)->Owner())->Stretch();
                                    return button->AddComponent<engine::Button>();
                                  },
                                  270, 480},
                      PressedCase{"BareIcon",
                                  [](Object* canvas) {
                                    // The fill is fully transparent. The probed pixel (180, 440)
                                    // lies 10 pixels inside the button's corner and well away from
                                    // the icon, which covers 245..295 x 455..505. Darkening the
                                    // icon alone would therefore not pass.
                                    Image* hit = Panel(canvas, {400, 200}, {0, 0, 0, 0});
                                    hit->shadow = 12;
                                    Panel(hit->Owner(), {100, 100}, kPanel);
                                    return hit->Owner()->AddComponent<engine::Button>();
                                  },
                                  180, 440},
                      PressedCase{"LabelOnly",
                                  [](Object* canvas) {
                                    Object* button = ButtonElement(canvas);
                                    // Solid block characters in a large size, so that the probed
                                    // centre pixel falls on ink and not in a gap between letters.
                                    Text* label = UI::CreateText("Label", button, "\u2588\u2588\u2588\u2588", 120,
                                                                 engine::FontWeight::Black, kPanel);
                                    Rt(label->Owner())->Stretch();
                                    return button->AddComponent<engine::Button>();
                                  },
                                  270, 480}));

TEST_F(UiPainterTest, CanvasGroupAlphaAndColourAlphaFadeTogether) {
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    Image* panel = Panel(canvas, {400, 400}, {0, 0, 0, 0.5f});
    // The two alphas multiply: 0.5 * 0.5 = 0.25, which leaves 255 * 0.75 = 191 of the white.
    panel->Owner()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  });
  // A quarter of black over white.
  EXPECT_TRUE(Shot().At(270, 480).Near({191, 191, 191, 255}, 3));
}

TEST_F(UiPainterTest, HigherSortingOrderIsDrawnOnTopAndInactiveObjectsNotAtAll) {
  Build([] {
    // Made first but sorted above Bottom, so painting in creation order would end in blue. The
    // hidden one has the highest order of all and would turn the screen green if inactive objects
    // were drawn.
    Background(UI::CreateCanvas("Top", 5), {1, 0, 0, 1});
    Background(UI::CreateCanvas("Bottom", 0), {0, 0, 1, 1});
    Background(UI::CreateCanvas("Hidden", 9), {0, 1, 0, 1})->Owner()->SetActive(false);
  });
  EXPECT_TRUE(Shot().At(270, 480).Near({255, 0, 0, 255}));
}

TEST_F(UiPainterTest, LocalScaleShrinksAPanelAroundItsPivot) {
  Build([] {
    Image* panel = Panel(UI::CreateCanvas("Canvas"), {400, 400}, kPanel);
    panel->Owner()->GetTransform()->localScale = {0.5f, 0.5f, 1};
  });
  const Picture shot = Shot();
  // 400 reference pixels are 200 on screen and 100 after the scale, so the panel reaches 50 pixels
  // from its centre: 40 is inside and 60 is outside.
  EXPECT_TRUE(shot.At(270 + 40, 480).Near(ToPixel(kPanel)));
  EXPECT_TRUE(shot.At(270 + 60, 480).Near(kBar));
}

TEST_F(UiPainterTest, TextDrawsInsideItsRectangleOnly) {
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    auto* text = Element("Title", canvas, {800, 160})->AddComponent<engine::Text>();
    text->text = "Quillmere Ünïcode";
    text->fontSize = 64;
    text->weight = engine::FontWeight::Bold;
    text->color = kBlack;
  });
  const Picture shot = Shot();
  // 400 x 80 screen pixels around the centre.
  EXPECT_GT(shot.Count(70, 440, 470, 520, IsDark), 300);
  // Everything dark on the screen minus what is dark inside the element, so a single stray dark
  // pixel makes it positive.
  const int outside = shot.Count(0, 0, 540, 960, IsDark) - shot.Count(70, 440, 470, 520, IsDark);
  EXPECT_EQ(outside, 0);
  // Drawing the title, accented letters included, must not log anything other than Info lines.
  EXPECT_EQ(Problems(), 0);
}

struct AnchorCase {
  engine::TextAnchor alignment;
  int column, row;  // which third of the element holds the ink
};

void PrintTo(const AnchorCase& row, std::ostream* out) { *out << row.column << "," << row.row; }

class UiPainterAnchorTest : public UiPainterTest, public ::testing::WithParamInterface<AnchorCase> {};

// Finds the centre of gravity of the dark pixels and asks which third of the element it falls in,
// so the test does not depend on the exact shape of the letters.
TEST_P(UiPainterAnchorTest, AlignmentPlacesTheTextInItsRectangle) {
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    auto* text = Element("Label", canvas, {900, 600})->AddComponent<engine::Text>();
    text->text = "Aa";
    text->fontSize = 60;
    text->color = kBlack;
    text->alignment = GetParam().alignment;
  });
  const Picture shot = Shot();
  // The element is 450 x 300 screen pixels: 45..495 x 330..630.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 330; y < 630; ++y)
    for (int x = 45; x < 495; ++x)
      if (IsDark(shot.At(x, y))) {
        sx += x;
        sy += y;
        ++n;
      }
  // Fatal, because the averages below divide by n; it also makes sure that there is enough ink to
  // judge by.
  ASSERT_GT(n, 50);
  // The element is 450 wide, so a third is 150. An average x of 270 gives (270 - 45) / 150 = 1.5,
  // cut to column 1. Rows work the same way with thirds of 100.
  EXPECT_EQ(static_cast<int>((sx / n - 45) / 150), GetParam().column);
  EXPECT_EQ(static_cast<int>((sy / n - 330) / 100), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Anchors, UiPainterAnchorTest,
                         ::testing::Values(AnchorCase{engine::TextAnchor::UpperLeft, 0, 0},
                                           AnchorCase{engine::TextAnchor::MiddleCenter, 1, 1},
                                           AnchorCase{engine::TextAnchor::LowerRight, 2, 2},
                                           AnchorCase{engine::TextAnchor::UpperRight, 2, 0}));

TEST_F(UiPainterTest, BestFitShrinksTextIntoItsBoxWhereWrappingAloneOverflows) {
  const std::string words = "a riddle wrapped in a mystery inside an enigma, told at length";
  auto build = [&](bool bestFit) {
    // Captures by value: the returned function is run later by the engine, when the bestFit
    // parameter of the outer lambda no longer exists.
    return [=] {
      Object* canvas = UI::CreateCanvas("Canvas");
      Background(canvas);
      auto* text = Element("Label", canvas, {400, 120})->AddComponent<engine::Text>();
      text->text = words;
      text->fontSize = 60;
      text->color = kBlack;
      text->bestFit = bestFit;
      text->minSize = 10;
    };
  };
  // The box is 200 x 60 screen pixels: 170..370 x 450..510.
  auto spill = [](const Picture& shot) {
    // Dark pixels on the whole screen less those in the box, which is the ink that got out.
    return shot.Count(0, 0, 540, 960, IsDark) - shot.Count(170, 450, 370, 510, IsDark);
  };
  Build(build(false));
  // Proves that the text really overflows without best fit; otherwise the second half of the test
  // would pass whatever best fit did.
  EXPECT_GT(spill(Shot()), 100);
  Build(build(true));
  const Picture fitted = Shot();
  EXPECT_EQ(spill(fitted), 0);
  // A blank picture would also have no spill, so enough ink must be left inside the box.
  EXPECT_GT(fitted.Count(170, 450, 370, 510, IsDark), 100);
}

TEST_F(UiPainterTest, ScrollViewClipsItsContentToTheViewport) {
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    engine::ScrollView* scroll = UI::CreateScrollView("List", canvas);
    Rt(scroll->Owner())->Place({0.5f, 0.5f}, {}, {600, 400});
    Object* row = UI::CreateElement("Row", scroll->content.Get()->Owner());
    // Both anchors sit on the content's top edge and span its width, and the pivot is at the top,
    // so the row hangs down from there and its sizeDelta gives the full height.
    Rt(row)->anchorMin = {0, 1};
    Rt(row)->anchorMax = {1, 1};
    Rt(row)->pivot = {0.5f, 1};
    // 1000 reference pixels are 500 on screen, so without clipping the row would reach from y =
    // 380 to 880. That is why y = 800 below is a useful place to look for white.
    Rt(row)->sizeDelta = {0, 1000};
    row->AddComponent<Image>()->color = {1, 0, 0, 1};
  });
  harness_.Step();
  const Picture shot = Shot();
  // The viewport is 300 x 200 screen pixels: 120..420 x 380..580.
  EXPECT_TRUE(shot.At(270, 390).Near({255, 0, 0, 255}));
  // Ten pixels above the viewport's lower edge at 580; the next check looks ten pixels below it.
  EXPECT_TRUE(shot.At(270, 570).Near({255, 0, 0, 255}));
  EXPECT_TRUE(shot.At(270, 590).Near(kWhitePixel));
  EXPECT_TRUE(shot.At(270, 800).Near(kWhitePixel));
  EXPECT_TRUE(shot.At(110, 480).Near(kWhitePixel));
}

TEST_F(UiPainterTest, WideScreensGetDarkBarsBesideTheCanvas) {
  harness_.Backend().SetScreenSize(1280, 720);
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    // Sticks out sideways; the bars cover it.
    Panel(canvas, {3000, 100}, {1, 0, 0, 1});
  });
  const Picture shot = Shot();
  ASSERT_EQ(shot.Width(), 1280);
  ASSERT_EQ(shot.Height(), 720);
  // 1080 x 1920 at 720 / 1920 is 405 pixels wide, from x = 437.5.
  for (int x : {0, 100, 435, 845, 1279}) {
    // At y = 100 only the background could reach the bars. The columns 435 and 845 lie just
    // outside the canvas, which ends at 437.5 and 842.5.
    EXPECT_TRUE(shot.At(x, 100).Near(kBar)) << x;
    // The red strip is 1125 pixels wide here, from x = 77.5 to 1202.5, and crosses this row.
    // Without bars drawn over it, 100, 435 and 845 would be red.
    EXPECT_TRUE(shot.At(x, 360).Near(kBar)) << x;
  }
  for (int x : {440, 640, 840}) EXPECT_TRUE(shot.At(x, 100).Near(kWhitePixel)) << x;
  EXPECT_TRUE(shot.At(640, 360).Near({255, 0, 0, 255}));
}

TEST_F(UiPainterTest, TheLowestCanvasChoosesTheColourOfTheBars) {
  harness_.Backend().SetScreenSize(1280, 720);
  Build([] {
    // Made first and sorted higher, so a painter that took the first or the topmost canvas would
    // colour the bars blue.
    Object* popup = UI::CreateCanvas("Popup", 5);
    popup->GetComponent<engine::CanvasScaler>()->letterboxColor = {0, 0, 1, 1};
    Object* canvas = UI::CreateCanvas("Canvas");
    canvas->GetComponent<engine::CanvasScaler>()->letterboxColor = {0, 1, 0, 1};
    Background(canvas);
  });
  const Picture shot = Shot();
  for (int x : {0, 435, 845, 1279}) EXPECT_TRUE(shot.At(x, 360).Near({0, 255, 0, 255})) << x;
  EXPECT_TRUE(shot.At(640, 360).Near(kWhitePixel));
}

// A popup's dim lies over the bars too, at the popup's fade; a dim that is
// not marked so, or that sits on a higher canvas than the bars' own, keeps
// to the canvas or dims them alike.
TEST_F(UiPainterTest, ADimMarkedSoCoversTheBarsAtItsFade) {
  harness_.Backend().SetScreenSize(1280, 720);
  struct Case {
    const char* what;
    bool covers;
    float fade;
    // Expected colour of the bars. Half black turns 14, 14, 20 into 7, 7, 10. At half fade the dim
    // has an alpha of 0.25, which leaves three quarters, about 10, 10, 15.
    Pixel bar;
  } const cases[] = {
      {"a dim over the bars", true, 1, {7, 7, 10, 255}},  // half black over the bars' colour
      {"half faded in", true, 0.5f, {10, 10, 15, 255}},
      {"a dim of the canvas only", false, 1, kBar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Capturing the loop variable by reference works because Build runs the builder before it
    // returns, while this case is still in scope.
    Build([&c] {
      Object* canvas = UI::CreateCanvas("Canvas");
      Background(canvas);
      Object* popup = UI::CreateElement("Popup", canvas);
      Rt(popup)->Stretch();
      Image* dim = popup->AddComponent<Image>();
      dim->color = {0, 0, 0, 0.5f};
      // The only setting that separates the first case from the last; colour and fade are the same
      // in both.
      dim->coversLetterbox = c.covers;
      popup->AddComponent<engine::CanvasGroup>()->alpha = c.fade;
    });
    const Picture shot = Shot();
    for (int x : {0, 435, 845, 1279}) EXPECT_TRUE(shot.At(x, 360).Near(c.bar, 2)) << x;
    // Inside the canvas the dim shows in each case, marked or not: half black over white is 128,
    // and a quarter is 191.
    EXPECT_TRUE(shot.At(640, 360).Near(c.fade == 1 ? Pixel{128, 128, 128, 255} : Pixel{191, 191, 191, 255}, 2));
  }
}

class UiPainterPictureTest : public UiPainterTest {
 protected:
  // The base class, with its harness, is already constructed when these files are written, so the
  // tests rely on pictures being looked up later, when they are asked for.
  UiPainterPictureTest() {
    std::filesystem::create_directories(assets_.path() + "/Resources/Icons");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(assets_.path() + "/Resources/Icons/leaf.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
           "<rect width=\"20\" height=\"10\" fill=\"#00ff00\"/></svg>";
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 255, 128, 0, 255));
    IMG_SavePNG(png, (assets_.path() + "/Resources/Icons/coin.png").c_str());
    // SDL_FillRect overwrites pixels without blending, alpha included, so the surface that held
    // the opaque orange coin can be reused for half-transparent black.
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 0, 0, 128));
    IMG_SavePNG(png, (assets_.path() + "/Resources/Icons/glass.png").c_str());
    SDL_FreeSurface(png);
  }
};

TEST_F(UiPainterPictureTest, TheBarsCanShowAPictureInTheirColour) {
  harness_.Backend().SetScreenSize(1280, 720);
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    scaler->letterboxColor = {1, 0.5f, 1, 1};
    scaler->letterboxSprite = "Icons/coin";  // orange
    Background(canvas);
  });
  const Picture shot = Shot();
  // The letterbox colour multiplies the picture channel by channel: orange 255, 128, 0 times 1,
  // 0.5, 1 gives 255, 64, 0.
  for (int x : {0, 100, 435, 845, 1279}) EXPECT_TRUE(shot.At(x, 360).Near({255, 64, 0, 255})) << x;
  EXPECT_TRUE(shot.At(640, 360).Near(kWhitePixel)) << "the canvas itself";
}

TEST_F(UiPainterPictureTest, SvgDrawnWithAnotherAspectIsStretchedOnceToTheDrawnSize) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    // The surrounding block ends the cache before the renderer is destroyed. Its textures belong
    // to that renderer and would be gone already if the cache tried to free them afterwards.
    PictureCache cache(renderer);
    // The leaf is 20 x 10.
    const PictureCache::Picture* fitted = cache.Get("Icons/leaf", 60, 30);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->width, 60);
    EXPECT_EQ(fitted->height, 30);
    // Squeezed or at a fractional scale: exactly the drawn size, and still solid.
    for (const auto& [w, h] : {std::pair{90, 90}, std::pair{31, 13}}) {
      // Neither size has the leaf's ratio of 2 to 1, so keeping the aspect would give another
      // width or height than the one asked for.
      const PictureCache::Picture* exact = cache.Get("Icons/leaf", w, h);
      ASSERT_NE(exact, nullptr);
      EXPECT_EQ(exact->width, w);
      EXPECT_EQ(exact->height, h);
      // The leaf fills its whole area with solid green, so stretching it must not leave
      // see-through pixels at the edges.
      EXPECT_TRUE(exact->opaque) << w << "x" << h;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST_F(UiPainterPictureTest, TintsAreBakedIntoTexturesOfTheirOwnAndSeeThroughPicturesBlend) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    PictureCache cache(renderer);
    const PictureCache::Picture* plain = cache.Get("Icons/coin", 8, 8);
    const PictureCache::Picture* tinted = cache.Get("Icons/coin", 8, 8, {255, 128, 255, 255});
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(tinted, nullptr);
    EXPECT_NE(plain->texture, tinted->texture);
    // The same pointer comes back because only the colour part of the tint chooses the entry. The
    // test also goes on using plain and tinted after further Get calls, so entries may not move
    // when others are added.
    EXPECT_EQ(cache.Get("Icons/coin", 8, 8, {255, 128, 255, 40}), tinted);  // alpha is applied when drawn
    // Has to stand before the glass is loaded, which would add a third texture. The two so far are
    // the plain coin and the tinted one; the request with another alpha added none.
    EXPECT_EQ(cache.CachedTextures(), 2u);
    EXPECT_TRUE(plain->opaque);
    ASSERT_NE(cache.Get("Icons/glass", 8, 8), nullptr);
    EXPECT_FALSE(cache.Get("Icons/glass", 8, 8)->opaque);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);

  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    // Half of the 300 puts the coin's centre at row 330, and the glass below it, at -300, lands at
    // row 630.
    Image* coin = Panel(canvas, {200, 200}, {1, 0.5f, 1, 1}, {0, 300});
    coin->sprite = "Icons/coin";
    Image* glass = Panel(canvas, {200, 200}, kWhite, {0, -300});
    glass->sprite = "Icons/glass";
  });
  const Picture shot = Shot();
  EXPECT_TRUE(shot.At(270, 330).Near({255, 64, 0, 255}));
  EXPECT_TRUE(shot.At(270, 630).Near({127, 127, 127, 255}, 3));  // half black over white
}

TEST_F(UiPainterPictureTest, PicturesFromPngAndSvgAreDrawnTintedAndAspectKept) {
  Build([] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    Image* leaf = Panel(canvas, {400, 400}, kWhite, {0, 400});
    leaf->sprite = "Icons/leaf";
    // The square box is 200 x 200 on screen, rows 180 to 380. With the aspect kept, the leaf fills
    // its width but only rows 230 to 330.
    leaf->preserveAspect = true;
    Image* coin = Panel(canvas, {200, 200}, {1, 1, 1, 1}, {0, -400});
    coin->sprite = "Icons/coin";
    Image* missing = Panel(canvas, {100, 100}, kBlack, {300, 0});
    missing->sprite = "Icons/none";
  });
  const Picture shot = Shot();
  // The leaf is twice as wide as tall: 200 x 100 screen pixels around (270, 280).
  EXPECT_TRUE(shot.At(270, 280).Near({0, 255, 0, 255}));
  // Row 222 is inside the image's box but above the leaf, so it must stay white; a stretched leaf
  // would make it green. Row 236 is just inside the leaf.
  EXPECT_TRUE(shot.At(270, 222).Near(kWhitePixel));
  EXPECT_TRUE(shot.At(270, 236).Near({0, 255, 0, 255}));
  EXPECT_TRUE(shot.At(180, 280).Near({0, 255, 0, 255}));
  EXPECT_TRUE(shot.At(270, 680).Near({255, 128, 0, 255}));
  // A missing picture is a plain rectangle, reported once.
  EXPECT_TRUE(shot.At(420, 480).Near({0, 0, 0, 255}));
  // Paints the missing picture a second time, so the count below shows that the message is not
  // repeated for each frame.
  Shot();
  EXPECT_EQ(harness_.Log().Count("No picture named 'Icons/none'"), 1);
}

// A window skips a frame whose fingerprint equals the last one shown, so
// every change that shows must change it and a frame with none must not.
TEST_F(UiPainterTest, TheFingerprintFollowsEveryChangeThatShowsAndOnlyThose) {
  Image* panel = nullptr;
  engine::Text* label = nullptr;
  engine::Button* button = nullptr;
  engine::CanvasGroup* group = nullptr;
  Build([&] {
    Object* canvas = UI::CreateCanvas("Canvas");
    panel = Panel(canvas, {400, 200}, kPanel);
    button = panel->Owner()->AddComponent<engine::Button>();
    group = panel->Owner()->AddComponent<engine::CanvasGroup>();
    label = UI::CreateText("Label", panel->Owner(), "Hello", 40, engine::FontWeight::Regular, Color{0, 0, 0, 1});
  });
  // The painter under test gets a small software renderer of its own. It only has to read the
  // harness's engine, and nothing it might paint is looked at.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // The block ends the painter before the renderer it uses is destroyed.
    UiPainter painter(renderer);
    // The reference for all comparisons below; it stays valid because each change is undone before
    // the next one starts.
    const uint64_t shown = painter.Fingerprint(harness_.Engine());
    harness_.Step(3);
    EXPECT_EQ(painter.Fingerprint(harness_.Engine()), shown) << "nothing changed";

    // Each entry is a switch: true applies one visible change and false puts back the exact value
    // the scene was built with.
    const std::pair<const char*, std::function<void(bool)>> changes[] = {
        {"colour", [&](bool on) { panel->color = on ? kWhite : kPanel; }},
        {"fill", [&](bool on) { panel->fillAmount = on ? 0.5f : 1; }},
        {"text", [&](bool on) { label->text = on ? "Hallo" : "Hello"; }},
        {"shown characters", [&](bool on) { label->visibleCharacters = on ? 2 : -1; }},
        {"text colour",
         [&](bool on) {
           label->color = on ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1};
         }},
        {"place",
         [&](bool on) {
           Rt(panel->Owner())->anchoredPosition = on ? Vec2{10, 0} : Vec2{};
         }},
        {"scale",
         [&](bool on) {
           panel->GetTransform()->localScale = on ? engine::Vec3{0.9f, 0.9f, 1} : engine::Vec3{1, 1, 1};
         }},
        {"pressed", [&](bool on) { on ? button->OnPointerDown({}) : button->OnPointerUp({}); }},
        {"group alpha", [&](bool on) { group->alpha = on ? 0.5f : 1; }},
        {"hidden", [&](bool on) { label->Owner()->SetActive(!on); }},
    };
    for (const auto& [what, change] : changes) {
      change(true);
      harness_.Step();
      EXPECT_NE(painter.Fingerprint(harness_.Engine()), shown) << what;
      change(false);
      harness_.Step();
      // Undoing a change must bring back the old value, so the fingerprint has to depend on what
      // is shown now and not on how many changes came before. This also gives the next entry a
      // clean start.
      EXPECT_EQ(painter.Fingerprint(harness_.Engine()), shown) << what << " undone";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// A text typed out shows its first characters exactly where the whole
// text paints them: same lines, same centring, same pixels.
TEST_F(UiPainterTest, ThePartOfATextShownSoFarIsPaintedWhereTheWholeTextPaintsIt) {
  engine::Text* text = nullptr;
  Build([&] {
    Object* canvas = UI::CreateCanvas("Canvas");
    Background(canvas);
    text = Element("Label", canvas, {800, 500})->AddComponent<engine::Text>();
    text->text = "The quick brown fox jumps over the lazy dog, twice";
    text->fontSize = 60;
    text->color = kBlack;
    text->bestFit = true;
  });
  // Anything that is not exactly white, so the pale pixels at the edges of letters are compared as
  // well.
  auto ink = [](Pixel p) { return !(p == kWhitePixel); };
  const Picture whole = Shot();
  const int wholeInk = whole.Count(0, 0, 540, 960, ink);
  // Makes sure that the full text was painted at all before parts of it are compared with it.
  ASSERT_GT(wholeInk, 500);
  int before = 0;
  // Cut after spaces: a glyph may reach into its neighbour's pixels.
  for (int visible : {0, 4, 16, 26, 35}) {
    SCOPED_TRACE(visible);
    text->visibleCharacters = visible;
    harness_.Step();
    const Picture part = Shot();
    int partInk = 0, moved = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x)
        if (ink(part.At(x, y))) {
          ++partInk;
          // An inked pixel counts as moved when its colour differs at all from the same place in
          // the full picture, so even a shift by part of a pixel, which changes the edge shades,
          // is noticed.
          moved += !(part.At(x, y) == whole.At(x, y));
        }
    EXPECT_EQ(moved, 0);
    if (visible == 0) {
      EXPECT_EQ(partInk, 0);
    }
    if (visible > 0) {
      // Each step reveals at least one more word: 4 characters are "The " and 16 are "The quick
      // brown ", so the ink must strictly grow.
      EXPECT_GT(partInk, before);
    }
    // The longest cut, 35 of 50 characters, still leaves out "lazy dog, twice".
    EXPECT_LT(partInk, wholeInk);
    before = partInk;
  }
}

}  // namespace
}  // namespace sdl
