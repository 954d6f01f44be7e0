#include "backend/headless/HeadlessBackend.h"

namespace headless {

HeadlessBackend::HeadlessBackend(double step)
    : step_(step > 0 ? step : 1.0 / 60.0),
      wallStart_(std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now())) {}

std::chrono::system_clock::time_point HeadlessBackend::WallClock() {
  // The wall clock moves with simulated time.
  auto elapsed = std::chrono::duration<double>(Now());
  return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

}  // namespace headless
