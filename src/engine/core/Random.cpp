#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::Below(uint32_t bound) {
  // Multiply-shift (Lemire): the high word of word * bound is uniform in
  // [0, bound) once the few low words that would favour some values are
  // drawn again. mt19937's words are the same on every standard library,
  // and so is this, where std::uniform_int_distribution is not.
  std::mt19937& generator = Generator();
  uint64_t product = uint64_t{generator()} * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound
    while (low < threshold) {
      product = uint64_t{generator()} * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Closed range: 2^24 + 1 evenly spaced points, both ends included. lerp
  // gives the ends exactly, where min + (max - min) * 1 may miss max.
  return std::lerp(min, max, static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24));
}

}  // namespace engine
