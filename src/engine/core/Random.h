// The one global, seedable random generator of the game.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Half-open: min <= r < max; returns min when the range is empty.
  static int Range(int min, int max);
  // Closed: min <= r <= max.
  static float Range(float min, float max);
  // 0..1 inclusive.
  static float Value() { return Range(0.0f, 1.0f); }
  // Uniform in [0, bound), bound > 0: the mapping every draw above uses,
  // the same with every standard library (and so in the browser build).
  static uint32_t Below(uint32_t bound);

 private:
  static std::mt19937& Generator();
};

}  // namespace engine
