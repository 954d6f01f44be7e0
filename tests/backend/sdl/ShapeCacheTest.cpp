/*
 * Checks how panels become pixels and how the results are kept as textures. The raster tests call
 * the static ShapeCache::Rasterise, look at single pixels and free the surface themselves. The
 * cache tests use a software renderer on a small surface and check sharing, splitting and eviction
 * through Get, BeginFrame and Sweep. The cache owns the shapes that Get returns, so the tests
 * compare pointers to tell whether an entry was reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backend/sdl/ShapeCache.h"

namespace sdl {
namespace {

struct Argb {
  int a, r, g, b;
};

// Expects 32-bit ARGB pixels: 0xFF2850C8 gives a 255, r 40, g 80, b 200. The pitch counts bytes,
// so the row is found through a Uint8 pointer before x is applied in whole pixels. Nothing checks
// the bounds, so x and y have to lie inside the surface.
Argb At(SDL_Surface* s, int x, int y) {
  const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

// Equal top and bottom colours make a flat fill; tests that want a gradient change bottom
// afterwards.
ShapeCache::Style Panel(int w, int h, float radius, SDL_Color colour) {
  ShapeCache::Style style;
  style.width = w;
  style.height = h;
  style.radius = radius;
  style.top = style.bottom = colour;
  return style;
}

TEST(ShapeCacheRasterTest, RoundedFillIsOpaqueInsideClearOutsideAndSmoothOnTheCurve) {
  // Starting from -1 shows that Rasterise itself writes the zeros checked below.
  int left = -1, top = -1;
  SDL_Surface* s = ShapeCache::Rasterise(Panel(100, 60, 20, {40, 80, 200, 255}), left, top);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 100);
  EXPECT_EQ(s->h, 60);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  const Argb centre = At(s, 50, 30);
  EXPECT_EQ(centre.a, 255);
  EXPECT_EQ(centre.r, 40);
  EXPECT_EQ(centre.b, 200);
  // Straight edges on whole pixels are crisp; the corner is cut away.
  EXPECT_EQ(At(s, 50, 0).a, 255);
  EXPECT_EQ(At(s, 0, 30).a, 255);
  // The corner's circle is centred on (20, 20) with radius 20. The middle of this pixel is about
  // 26 away from there, well outside the curve.
  EXPECT_EQ(At(s, 1, 1).a, 0);
  int partial = 0;
  // Counts the half-covered pixels in the 20 x 20 corner; a hard-edged curve would have none.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) partial += At(s, x, y).a > 0 && At(s, x, y).a < 255;
  EXPECT_GT(partial, 15);
  SDL_FreeSurface(s);
}

TEST(ShapeCacheRasterTest, GradientRunsDownAndTheOutlineLiesInsideTheEdge) {
  ShapeCache::Style style = Panel(80, 80, 0, {255, 0, 0, 255});
  style.bottom = {0, 0, 255, 255};
  style.outlineWidth = 6;
  style.outline = {0, 0, 0, 255};
  int left = 0, top = 0;
  SDL_Surface* s = ShapeCache::Rasterise(style, left, top);
  ASSERT_NE(s, nullptr);
  EXPECT_GT(At(s, 40, 10).r, At(s, 40, 10).b);
  EXPECT_GT(At(s, 40, 70).b, At(s, 40, 70).r);
  // The 6-pixel outline takes rows 0 to 5, so row 3 is pure outline, while row 8 is already fill,
  // near the red end of the gradient.
  const Argb border = At(s, 40, 3);
  EXPECT_EQ(border.a, 255);
  EXPECT_LT(border.r + border.g + border.b, 10);
  EXPECT_GT(At(s, 40, 8).r, 200);  // inside the border
  SDL_FreeSurface(s);
}

TEST(ShapeCacheRasterTest, SoftShadowReachesPastThePanelByItsBlurAndFollowsTheOffset) {
  ShapeCache::Style style = Panel(100, 100, 10, {255, 255, 255, 255});
  style.shadowBlur = 20;
  style.shadowOffset = {0, 10};
  style.shadow = {0, 0, 0, 128};
  int left = 0, top = 0;
  SDL_Surface* s = ShapeCache::Rasterise(style, left, top);
  ASSERT_NE(s, nullptr);
  // left and top tell where the panel starts within the larger surface. The blur adds 20 pixels on
  // each side, and the offset of 10 moves the shadow down, so there are 10 more rows above and 30
  // below, 140 x 140 in all.
  EXPECT_EQ(left, 20);
  EXPECT_EQ(top, 10);  // the shadow reaches 20 - 10 pixels above
  EXPECT_EQ(s->w, 140);
  EXPECT_EQ(s->h, 100 + 10 + 30);
  // The panel covers the middle; below it the shadow is darker than above.
  const Argb middle = At(s, left + 50, top + 50);
  EXPECT_EQ(middle.a, 255);
  EXPECT_EQ(middle.r, 255);
  // Both samples lie about 4 pixels outside the panel, one under its bottom edge and one over its
  // top edge, so the shadow's offset alone makes them differ.
  const int below = At(s, left + 50, top + 104).a, above = At(s, left + 50, top - 4).a;
  EXPECT_GT(below, 30);
  EXPECT_GT(below, above);
  // The shadow has to fade out by the last row; 1 leaves room for rounding.
  EXPECT_LE(At(s, left + 50, s->h - 1).a, 1);
  EXPECT_EQ(At(s, 0, 0).a, 0);
  SDL_FreeSurface(s);
}

TEST(ShapeCacheRasterTest, NothingToDrawGivesNoSurface) {
  int left = 0, top = 0;
  EXPECT_EQ(ShapeCache::Rasterise(Panel(50, 50, 5, {10, 10, 10, 0}), left, top), nullptr);
  EXPECT_EQ(ShapeCache::Rasterise(Panel(0, 50, 5, {10, 10, 10, 255}), left, top), nullptr);
}

class ShapeCacheTest : public ::testing::Test {
 protected:
  // The renderer draws into target_, so target_ has to be declared, and thereby built, first. The
  // destructor goes the other way round.
  ShapeCacheTest()
      : target_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(target_)) {}
  ~ShapeCacheTest() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  SDL_Surface* target_;
  SDL_Renderer* renderer_;
};

TEST_F(ShapeCacheTest, OneTexturePerDistinctLookAndSize) {
  ShapeCache cache(renderer_);
  const ShapeCache::Style base = Panel(40, 20, 6, {200, 10, 10, 255});
  const ShapeCache::Shape* first = cache.Get(base);
  ASSERT_NE(first, nullptr);
  // Rounded corners leave clear pixels, so this texture has to be blended.
  EXPECT_FALSE(first->opaque);
  // Lengths closer than an eighth of a pixel share the texture.
  ShapeCache::Style nudged = base;
  nudged.radius = 6.01f;
  EXPECT_EQ(cache.Get(nudged), first);
  EXPECT_EQ(cache.CachedTextures(), 1u);

  ShapeCache::Style other[3] = {base, base, base};
  other[0].top = {10, 200, 10, 255};
  other[1].width = 41;
  other[2].radius = 7;
  for (const ShapeCache::Style& style : other) EXPECT_NE(cache.Get(style), first);
  EXPECT_EQ(cache.CachedTextures(), 4u);
  // Three textures of 40 x 20 and one of 41 x 20 at 4 bytes a pixel make 12880 bytes.
  EXPECT_EQ(cache.CachedBytes(), (3 * 40 * 20 + 41 * 20) * 4u);
  // Square and solid: copied without blending.
  EXPECT_TRUE(cache.Get(Panel(10, 10, 0, {1, 2, 3, 255}))->opaque);
  EXPECT_EQ(cache.Get(Panel(0, 10, 0, {1, 2, 3, 255})), nullptr);
}

TEST_F(ShapeCacheTest, LargePanelsSplitIntoAnInsideAndBlendedEdgesThatTileTheTexture) {
  ShapeCache cache(renderer_);
  ShapeCache::Style style = Panel(300, 200, 24, {250, 250, 250, 255});
  style.shadowBlur = 16;
  style.shadowOffset = {0, 8};
  style.shadow = {0, 0, 0, 90};
  const ShapeCache::Shape* shape = cache.Get(style);
  ASSERT_NE(shape, nullptr);
  EXPECT_FALSE(shape->opaque);
  ASSERT_FALSE(shape->inside.empty());
  int left = 0, top = 0;
  SDL_Surface* pixels = ShapeCache::Rasterise(style, left, top);
  ASSERT_NE(pixels, nullptr);
  // Counts how many rectangles cover each pixel. It has to be exactly one: a gap would leave a
  // hole, and an overlap would blend the same pixel twice.
  std::vector<int> covered(static_cast<size_t>(shape->width) * shape->height);
  long insideArea = 0;
  for (const auto* parts : {&shape->inside, &shape->blended})
    for (const SDL_Rect& r : *parts)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          ++covered[static_cast<size_t>(y) * shape->width + x];
          if (parts == &shape->inside) {
            EXPECT_EQ(At(pixels, x, y).a, 255) << x << "," << y;
            ++insideArea;
          }
        }
  SDL_FreeSurface(pixels);
  EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }));
  // At least 48000 of the panel's 60000 pixels have to be in the part that needs no blending, or
  // the split would gain little.
  EXPECT_GT(insideArea, 300 * 200 * 8 / 10);
  // One colour inside: filled rather than copied.
  EXPECT_TRUE(shape->flat);
  EXPECT_EQ(shape->flatColour.r, 250);
  EXPECT_EQ(shape->flatColour.a, 255);
  // A see-through panel is blended whole; a gradient's inside is copied.
  const ShapeCache::Shape* glass = cache.Get(Panel(300, 200, 24, {255, 255, 255, 100}));
  ASSERT_NE(glass, nullptr);
  EXPECT_TRUE(glass->inside.empty());
  EXPECT_EQ(glass->blended.size(), 1u);
  ShapeCache::Style gradient = Panel(300, 200, 24, {255, 0, 0, 255});
  gradient.bottom = {0, 0, 255, 255};
  const ShapeCache::Shape* shaded = cache.Get(gradient);
  ASSERT_NE(shaded, nullptr);
  EXPECT_FALSE(shaded->flat);
  EXPECT_FALSE(shaded->inside.empty());
  // Small or pill-shaped panels stay whole.
  const ShapeCache::Shape* pill = cache.Get(Panel(200, 40, 20, {250, 250, 250, 255}));
  ASSERT_NE(pill, nullptr);
  // A radius of 20 is half of the height of 40, so the ends are all curve.
  EXPECT_TRUE(pill->inside.empty());
  ASSERT_EQ(pill->blended.size(), 1u);
}

TEST_F(ShapeCacheTest, SweepDropsTexturesNotDrawnLately) {
  ShapeCache cache(renderer_);
  cache.BeginFrame(1);
  cache.Get(Panel(10, 10, 2, {1, 2, 3, 255}));
  cache.Get(Panel(12, 10, 2, {1, 2, 3, 255}));
  cache.BeginFrame(50);
  cache.Get(Panel(12, 10, 2, {1, 2, 3, 255}));
  cache.BeginFrame(100);
  // The panel 10 wide was last asked for in frame 1 and the one 12 wide in frame 50. At frame 100
  // their ages are 99 and 50, so a limit of 60 drops only the first.
  cache.Sweep(60);
  EXPECT_EQ(cache.CachedTextures(), 1u);
  EXPECT_EQ(cache.CachedBytes(), 12 * 10 * 4u);
}

TEST_F(ShapeCacheTest, OverTheBudgetTheOldestGoFirstButNotThisFramesOwn) {
  // Room for two 10 x 10 panels.
  ShapeCache cache(renderer_, 2 * 10 * 10 * 4);
  // The frame number doubles as the red value, so each frame asks for a new texture of 400 bytes.
  // The third would make 1200 against a budget of 800, so the one from frame 1 goes.
  for (Uint8 frame = 1; frame <= 3; ++frame) {
    cache.BeginFrame(frame);
    cache.Get(Panel(10, 10, 2, {frame, 0, 0, 255}));
  }
  EXPECT_EQ(cache.CachedTextures(), 2u);
  EXPECT_LE(cache.CachedBytes(), 2 * 10 * 10 * 4u);
  // The newest two are kept: asking again makes nothing new.
  cache.BeginFrame(4);
  const ShapeCache::Shape* kept = cache.Get(Panel(10, 10, 2, {2, 0, 0, 255}));
  EXPECT_NE(kept, nullptr);
  EXPECT_EQ(cache.CachedTextures(), 2u);
  // Within one frame nothing drawn is dropped, even over the budget.
  for (int w = 11; w <= 13; ++w) cache.Get(Panel(w, 10, 2, {9, 0, 0, 255}));
  EXPECT_EQ(cache.Get(Panel(10, 10, 2, {2, 0, 0, 255})), kept);
  EXPECT_EQ(cache.CachedTextures(), 4u);
}

}  // namespace
}  // namespace sdl
