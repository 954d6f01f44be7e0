/*
 * Keeps a software renderer drawing into a surface in memory and has a painter repaint only what
 * changed there. Surface, renderer and painter are built together on the first Render or when the
 * size changes, and Release tears them down together.
 */
#include "backend/sdl/OffscreenRenderer.h"

#include <SDL_image.h>

#include "backend/sdl/UiPainter.h"
#include "engine/core/Log.h"

namespace sdl {

OffscreenRenderer::OffscreenRenderer(bool blendsItself) : blendsItself_(blendsItself) {}

OffscreenRenderer::~OffscreenRenderer() { Release(); }

void OffscreenRenderer::Release() {
  // Textures die before their renderer.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

void OffscreenRenderer::Invalidate() {
  if (painter_) painter_->Invalidate();
}

bool OffscreenRenderer::Render(engine::Engine& engine, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (!surface_ || surface_->w != width || surface_->h != height) {
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      engine::Log::Error(std::string("Off-screen rendering failed: ") + SDL_GetError());
      // Also frees a surface whose renderer failed; left in place, it would pass the next call's
      // size check with no painter behind it.
      Release();
      return false;
    }
    painter_ = std::make_unique<UiPainter>(renderer_, blendsItself_ ? surface_ : nullptr);
  }
  // The surface keeps the last picture: only what changed is painted.
  painted_ = painter_->PaintChanges(engine);
  // SDL may batch draw commands, so they are flushed before a caller reads the surface.
  SDL_RenderFlush(renderer_);
  return true;
}

bool OffscreenRenderer::SavePng(SDL_Surface* surface, const std::string& path) {
  if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
    engine::Log::Error("Screenshot '" + path + "' couldn't be saved: " + (surface ? IMG_GetError() : "no picture"));
    return false;
  }
  return true;
}

}  // namespace sdl
