/*
 * Supplies time, screen bounds and pictures without a window. Simulated time drives the wall clock
 * too, as WallClock adds Now to its start. The renderer is made at the first valid screenshot
 * request and reused, painting at the size SetScreenSize left.
 */
#include "backend/headless/HeadlessBackend.h"

#include <algorithm>

#include "backend/sdl/OffscreenRenderer.h"
#include "backend/sdl/TextPainter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace headless {

// A step of zero or less falls back to 1/60, since the clock would otherwise stand still or run
// backwards.
HeadlessBackend::HeadlessBackend(double step)
    : step_(step > 0 ? step : 1.0 / 60.0),
      wallStart_(std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now())),
      measurer_(std::make_unique<sdl::TextPainter>(nullptr)) {}

HeadlessBackend::~HeadlessBackend() = default;

std::chrono::system_clock::time_point HeadlessBackend::WallClock() {
  // The wall clock moves with simulated time.
  auto elapsed = std::chrono::duration<double>(Now());
  return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

engine::Rect HeadlessBackend::SafeArea() const {
  if (safeArea_) return *safeArea_;
  return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void HeadlessBackend::SetScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

bool HeadlessBackend::Screenshot(const std::string& path) {
  // Render is handed the current engine, so that engine must run on this backend, or the picture
  // would show another one's UI.
  if (!engine::Engine::HasCurrent() || &engine::Engine::Current().GetBackend() != this) {
    engine::Log::Error("Screenshot '" + path + "' needs an engine running on this backend");
    return false;
  }
  if (!offscreen_) offscreen_ = std::make_unique<sdl::OffscreenRenderer>();
  if (!offscreen_->Render(engine::Engine::Current(), width_, height_)) return false;
  return sdl::OffscreenRenderer::SavePng(offscreen_->Surface(), path);
}

}  // namespace headless
