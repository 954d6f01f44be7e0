// A backend without a window: a fixed-step clock that advances exactly one
// step per frame, and a settable wall clock, so tests and automation are
// exact and repeatable.
#pragma once

#include <chrono>

#include "engine/core/Backend.h"

namespace headless {

class HeadlessBackend : public engine::Backend {
 public:
  explicit HeadlessBackend(double step = 1.0 / 60.0);

  double Now() override { return static_cast<double>(steps_) * step_; }
  std::chrono::system_clock::time_point WallClock() override;
  void EndFrame() override { ++steps_; }
  bool QuitRequested() const override { return quitRequested_; }

  double Step() const { return step_; }
  void SetWallStart(std::chrono::system_clock::time_point start) { wallStart_ = start; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  double step_;
  long long steps_ = 0;
  std::chrono::system_clock::time_point wallStart_;
  bool quitRequested_ = false;
};

}  // namespace headless
