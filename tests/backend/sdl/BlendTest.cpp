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

TEST(BlendTest, EveryPixelIsWhatSdlsBlitGives) {
  Surfaces s(257, 61);
  Fill(s, 7);
  BlendOver(s.source, {0, 0, 257, 61}, s.byBlend, 10, 10, {0, 0, 277, 81});
  SDL_SetSurfaceBlendMode(s.source, SDL_BLENDMODE_BLEND);
  SDL_Rect at{10, 10, 0, 0};
  SDL_BlitSurface(s.source, nullptr, s.bySdl, &at);
  EXPECT_EQ(Differences(s.byBlend, s.bySdl), 0);
}

TEST(BlendTest, APartClippedAndPartlyOffTheTargetIsWhatSdlsBlitGives) {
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

}  // namespace
}  // namespace sdl
