// The painter's own blend must give exactly the pixels SDL's software blit
// gives, or a picture painted through it would change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "backend/sdl/Blend.h"

namespace sdl {
namespace {

struct Surfaces {
  Surfaces(int w, int h)
      : source(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        byBlend(SDL_CreateRGBSurfaceWithFormat(0, w + 20, h + 20, 32, SDL_PIXELFORMAT_ARGB8888)),
        bySdl(SDL_CreateRGBSurfaceWithFormat(0, w + 20, h + 20, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Surfaces() {
    SDL_FreeSurface(source);
    SDL_FreeSurface(byBlend);
    SDL_FreeSurface(bySdl);
  }
  SDL_Surface* source;
  SDL_Surface* byBlend;
  SDL_Surface* bySdl;
};

uint32_t* Pixels(SDL_Surface* s) { return static_cast<uint32_t*>(s->pixels); }

// Random pixels with runs of transparent and opaque ones, as panels and glyphs have.
void Fill(Surfaces& s, uint32_t seed) {
  std::mt19937 random(seed);
  for (int i = 0; i < s.source->w * s.source->h; ++i) {
    uint32_t p = random();
    if (i % 13 < 3) p &= 0x00FFFFFF;
    if (i % 17 < 4) p |= 0xFF000000;
    Pixels(s.source)[i] = p;
  }
  for (int i = 0; i < s.byBlend->w * s.byBlend->h; ++i) Pixels(s.byBlend)[i] = Pixels(s.bySdl)[i] = random();
}

int Differences(const SDL_Surface* a, const SDL_Surface* b) {
  int different = 0;
  for (int i = 0; i < a->w * a->h; ++i)
    different += static_cast<const uint32_t*>(a->pixels)[i] != static_cast<const uint32_t*>(b->pixels)[i];
  return different;
}

// Where SDL's blitter rounds otherwise (the browser build's), the painter
// leaves the blending to SDL: these tests hold where it blends itself.
#define SKIP_UNLESS_SDL_BLENDS_SO() \
  if (!BlendsAsSdl()) GTEST_SKIP() << "this SDL blends with other rounding; the painter lets it blend"

TEST(BlendTest, EveryPixelIsWhatSdlsBlitGives) {
  SKIP_UNLESS_SDL_BLENDS_SO();
  Surfaces s(257, 61);
  Fill(s, 7);
  BlendOver(s.source, {0, 0, 257, 61}, s.byBlend, 10, 10, {0, 0, 277, 81});
  SDL_SetSurfaceBlendMode(s.source, SDL_BLENDMODE_BLEND);
  SDL_Rect at{10, 10, 0, 0};
  SDL_BlitSurface(s.source, nullptr, s.bySdl, &at);
  EXPECT_EQ(Differences(s.byBlend, s.bySdl), 0);
}

TEST(BlendTest, APartClippedAndPartlyOffTheTargetIsWhatSdlsBlitGives) {
  SKIP_UNLESS_SDL_BLENDS_SO();
  Surfaces s(120, 90);
  Fill(s, 11);
  const SDL_Rect part{7, 5, 100, 80};
  const SDL_Rect clip{30, 2, 61, 200};
  BlendOver(s.source, part, s.byBlend, -15, 40, clip);
  SDL_SetSurfaceBlendMode(s.source, SDL_BLENDMODE_BLEND);
  SDL_SetClipRect(s.bySdl, &clip);
  SDL_Rect at{-15, 40, 0, 0};
  SDL_Rect from = part;
  SDL_BlitSurface(s.source, &from, s.bySdl, &at);
  EXPECT_EQ(Differences(s.byBlend, s.bySdl), 0);
}

TEST(BlendTest, AnyPairOfPixelsBlendsAsSdlBlendsIt) {
  SKIP_UNLESS_SDL_BLENDS_SO();
  // Every source alpha against targets of every alpha, through the single-pixel form.
  Surfaces s(256, 64);
  std::mt19937 random(3);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x)
      Pixels(s.source)[y * 256 + x] = static_cast<uint32_t>(x) << 24 | (random() & 0xFFFFFF);
  for (int i = 0; i < s.bySdl->w * s.bySdl->h; ++i) Pixels(s.bySdl)[i] = random();
  SDL_Surface* before = SDL_ConvertSurfaceFormat(s.bySdl, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_SetSurfaceBlendMode(s.source, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(s.source, nullptr, s.bySdl, nullptr);
  int different = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      const uint32_t want = Pixels(s.bySdl)[y * s.bySdl->w + x];
      different += BlendPixel(Pixels(s.source)[y * 256 + x], Pixels(before)[y * before->w + x]) != want;
    }
  SDL_FreeSurface(before);
  EXPECT_EQ(different, 0);
}

// One colour over a clipped rectangle, as a surface of that colour blits.
TEST(BlendTest, AColourBlendsAsASurfaceOfThatColourBlits) {
  SKIP_UNLESS_SDL_BLENDS_SO();
  for (uint32_t colour : {0x8CFFFFFFu, 0x40E56B6Fu, 0xFF123456u, 0x00FFFFFFu, 0xFE010203u}) {
    Surfaces s(140, 50);
    Fill(s, colour);
    SDL_FillRect(s.source, nullptr, colour);
    const SDL_Rect clip{5, 3, 120, 60};
    BlendColour(colour, s.byBlend, {-4, 0, 140, 50}, clip);
    SDL_SetSurfaceBlendMode(s.source, SDL_BLENDMODE_BLEND);
    SDL_SetClipRect(s.bySdl, &clip);
    SDL_Rect at{-4, 0, 0, 0};
    SDL_BlitSurface(s.source, nullptr, s.bySdl, &at);
    EXPECT_EQ(Differences(s.byBlend, s.bySdl), 0) << std::hex << colour;
  }
}

// The off-screen painter blends by itself on this machine's SDL (the
// desktop's), so the painted-changes tests compare its blends with SDL's.
TEST(BlendTest, TheDesktopsSdlBlendsAsThePainterDoes) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build's SDL rounds otherwise";
#else
  EXPECT_TRUE(BlendsAsSdl());
#endif
}

}  // namespace
}  // namespace sdl
