// The root of the content file: every category in file order and the pool
// of decoy letters the board draws from (one code point per entry; a letter
// may appear several times).
#pragma once

#include <vector>

#include "game/data/TasksDictionary.h"

namespace game {

struct LocalizationData {
  std::vector<TasksDictionary> tasksData;
  std::vector<char32_t> randomLetters;
};

}  // namespace game
