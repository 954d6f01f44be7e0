#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Closed range: 2^24 + 1 evenly spaced points, both ends included. lerp
  // gives the ends exactly, where min + (max - min) * 1 may miss max.
  std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
  return std::lerp(min, max, static_cast<float>(d(Generator())) / static_cast<float>(1u << 24));
}

}  // namespace engine
