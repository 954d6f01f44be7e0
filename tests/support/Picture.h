// A PNG read back for checking pixels in the painting tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace sdltest {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
  // The tolerance is inclusive and applies to each channel separately: with the default 2, 253
  // matches 255 but 252 does not. Use == for an exact match.
  bool Near(Pixel o, int tolerance = 2) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
           std::abs(a - o.a) <= tolerance;
  }
  bool operator==(const Pixel&) const = default;
};

class Picture {
 public:
  // Empty (0 x 0) when the file can't be read.
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    // RGBA32 puts the bytes in memory as r, g, b, a on any byte order, which the indexing below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    width_ = rgba->w;
    height_ = rgba->h;
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y) {
      // Rows are stepped by pitch, not 4 * width, since SDL may pad them.
      const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < width_; ++x) pixels_.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  Pixel At(int x, int y) const {
    // Outside the picture the result is all zeros, the same as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
  }
  // Pixels in [x0, x1) x [y0, y1) for which `match` holds.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& match) const {
    int n = 0;
    // The rectangle is clipped to the picture, so outside positions are not counted even if
    // `match` accepts zeros.
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
        if (match(At(x, y))) ++n;
    return n;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace sdltest
