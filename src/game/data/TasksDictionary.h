// One category of the content file: its key (also the save file's key and
// the name of its pictures), display name, kind, list position and levels.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/data/GameType.h"
#include "game/data/TaskExample.h"

namespace game {

struct TasksDictionary {
  std::string name;
  std::string localizedName;
  GameType gameType = GameType::Default;
  int32_t orderNumber = 0;
  std::vector<TaskExample> Levels;

  TasksDictionary() = default;
  // Authoring placeholder: `levelCount` "?" puzzles, listed at place index + 1.
  TasksDictionary(std::string categoryName, int levelCount, GameType type, int index)
      : name(categoryName), localizedName(std::move(categoryName)), gameType(type), orderNumber(index + 1) {
    Levels.reserve(static_cast<size_t>(levelCount > 0 ? levelCount : 0));
    for (int i = 0; i < levelCount; ++i) Levels.emplace_back(i);
  }
};

}  // namespace game
