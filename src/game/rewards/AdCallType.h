// Why an advertisement was asked for, which decides what its end pays.
// The first three equal the hint indices of the puzzle screen, so the hint
// popup passes its index unchanged.
#pragma once

#include <cstdint>

namespace game {

enum class AdCallType : int32_t {
  SOLVE_PUZZLE = 0,
  REMOVE_WRONG_LETTERS = 1,
  REVEAL_LETTER = 2,
  EARN_COINS = 3,
  DOUBLE_COINS = 4,
  DOUBLE_DAILY_REWARD = 5,
  UNREWARDED = 6,
};

}  // namespace game
