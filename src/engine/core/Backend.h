// What the engine needs from the machine it runs on: a clock, input, a
// frame to draw into. The SDL backend gives a real window; the headless one
// a fixed-step clock for tests and automation.
#pragma once

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;

  // Monotonic seconds; sampled once per frame.
  virtual double Now() = 0;
  // The device's wall clock (local time of day rules read it).
  virtual std::chrono::system_clock::time_point WallClock() { return std::chrono::system_clock::now(); }
  // Called at the start of a frame: deliver input to the engine.
  virtual void PollInput(Engine& /*engine*/) {}
  // Draw the frame the engine has laid out.
  virtual void Render(Engine& /*engine*/) {}
  // Called after a frame: pace the loop (vsync, sleep) or advance a fake clock.
  virtual void EndFrame() {}
  // Between frames when nothing moves: sleep until input arrives or
  // `seconds` pass. Simulated clocks return at once, so tests see every frame.
  virtual void WaitForInput(double /*seconds*/) {}
  virtual bool QuitRequested() const { return false; }

  // The screen in pixels, and the part of it not covered by notches or
  // rounded corners (pixels, origin bottom-left).
  virtual int ScreenWidth() const { return 540; }
  virtual int ScreenHeight() const { return 960; }
  virtual Rect SafeArea() const {
    return {0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
  }

  // Saves the frame drawn last as a PNG. Meant for the end-of-frame pass,
  // when the frame is complete. False (with an error logged) when there is
  // no frame to give.
  virtual bool CaptureFrame(const std::string& pngPath) {
    Log::Error("Frame capture '" + pngPath + "': this backend draws no frames");
    return false;
  }
  // Whether the system asks apps for dark colours, or for less motion;
  // false where it cannot be known.
  virtual bool PrefersDarkColours() const { return false; }
  virtual bool PrefersReducedMotion() const { return false; }
  // The system clipboard; false where there is none.
  virtual bool SetClipboardText(const std::string& /*text*/) { return false; }
  virtual std::string ClipboardText() const { return {}; }
};

}  // namespace engine
