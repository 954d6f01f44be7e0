// The game's list shuffle, on the engine's random generator so a seed
// gives the same boards.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

// Shuffles in place: from the back, each entry swaps with one drawn at or
// before it.
template <class T>
void Shuffle(std::vector<T>& list) {
  size_t n = list.size();
  while (n > 1) {
    const auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
    n -= 1;
    using std::swap;
    swap(list[n], list[j]);
  }
}

}  // namespace game
