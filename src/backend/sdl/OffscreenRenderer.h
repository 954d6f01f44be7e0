// Paints the engine's UI into a picture in memory with SDL's software
// renderer: no window and no video driver are needed. The headless runtime
// uses it for screenshots; the surface, renderer and caches are kept for
// the next picture of the same size.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace sdl {

class UiPainter;

class OffscreenRenderer {
 public:
  // `blendsItself`: the painter blends onto the picture directly (see
  // UiPainter); off, every pixel goes through SDL's renderer, which paints
  // the same picture more slowly.
  explicit OffscreenRenderer(bool blendsItself = true);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Paints the current UI at width x height pixels; false if SDL failed.
  // Only what changed since the last one is painted, unless Invalidate came between.
  bool Render(engine::Engine& engine, int width, int height);
  // The next Render paints the whole picture.
  void Invalidate();
  // Whether the last Render painted anything (false: nothing had changed).
  bool Painted() const { return painted_; }
  // The last picture (ARGB8888), or null before the first.
  SDL_Surface* Surface() const { return surface_; }

  // Writes a surface as a PNG file; false (and an error logged) on failure.
  static bool SavePng(SDL_Surface* surface, const std::string& path);

 private:
  void Release();

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<UiPainter> painter_;
  bool blendsItself_ = true;
  bool painted_ = false;
};

}  // namespace sdl
