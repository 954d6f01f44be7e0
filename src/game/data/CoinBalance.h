// Arithmetic on the coin balance: it never wraps and never goes below 0, so
// no reward, price or damaged value can turn a rich player poor or a poor
// one negative. Amounts may be negative (a price); the result is clamped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::CoinBalance {

inline constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

constexpr int32_t Add(int32_t balance, int64_t amount) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{balance} + amount, 0, kMax));
}

}  // namespace game::CoinBalance
