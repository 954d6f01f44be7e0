// A backend without a window: a fixed-step clock that advances exactly one
// step per frame, and a settable wall clock, so tests and automation are
// exact and repeatable. The screen size and safe area are whatever the test
// sets; a screenshot paints the current UI off-screen with the same painter
// the window uses, so frames are only drawn when a picture is asked for.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Backend.h"

namespace sdl {
class OffscreenRenderer;
class TextPainter;
}  // namespace sdl

namespace headless {

class HeadlessBackend : public engine::Backend {
 public:
  static constexpr int defaultWidth = 540;
  static constexpr int defaultHeight = 960;

  explicit HeadlessBackend(double step = 1.0 / 60.0);
  ~HeadlessBackend() override;

  double Now() override { return static_cast<double>(steps_) * step_; }
  std::chrono::system_clock::time_point WallClock() override;
  void EndFrame() override { ++steps_; }
  bool QuitRequested() const override { return quitRequested_; }

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  engine::Rect SafeArea() const override;
  bool PrefersDarkColours() const override { return prefersDark_; }
  void SetPrefersDarkColours(bool dark) { prefersDark_ = dark; }
  bool PrefersReducedMotion() const override { return prefersLessMotion_; }
  void SetPrefersReducedMotion(bool less) { prefersLessMotion_ = less; }

  double Step() const { return step_; }
  void SetWallStart(std::chrono::system_clock::time_point start) { wallStart_ = start; }
  void RequestQuit() { quitRequested_ = true; }

  // Pixels; takes effect from the next layout.
  void SetScreenSize(int width, int height);
  // Pixels, origin bottom-left; without one the whole screen is safe.
  void SetSafeArea(engine::Rect safeArea) { safeArea_ = safeArea; }
  void ClearSafeArea() { safeArea_.reset(); }

  // Paints the current engine's UI at the screen size and saves it as a
  // PNG; false (with an error logged) when that fails.
  bool Screenshot(const std::string& path);

  // The frame as it stands is the frame drawn last: paints it off-screen.
  bool CaptureFrame(const std::string& pngPath) override { return Screenshot(pngPath); }
  // A clipboard of its own, so runs never touch the desktop's.
  bool SetClipboardText(const std::string& text) override {
    clipboard_ = text;
    return true;
  }
  std::string ClipboardText() const override { return clipboard_; }

 private:
  double step_;
  long long steps_ = 0;
  std::chrono::system_clock::time_point wallStart_;
  bool quitRequested_ = false;
  int width_ = defaultWidth;
  int height_ = defaultHeight;
  std::optional<engine::Rect> safeArea_;
  std::unique_ptr<sdl::OffscreenRenderer> offscreen_;
  // Texts measure as they would on a screen, before any picture is taken.
  std::unique_ptr<sdl::TextPainter> measurer_;
  std::string clipboard_;
  bool prefersDark_ = false;
  bool prefersLessMotion_ = false;
};

}  // namespace headless
