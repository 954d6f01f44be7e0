// The puzzle to play next in one category, as the hub resolves it from the
// catalogue and the saved progress. A value record, copied when handed out;
// savedData and openLetterFieldsIndexes still point at the shared progress
// record and at the catalogue's own array.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameType.h"
#include "game/data/LevelInfo.h"

namespace game {

struct CurrentTask {
  std::shared_ptr<LevelInfo> savedData;
  std::string currentDir;
  std::string localizedDir;
  GameType gameType = GameType::Default;
  std::string rightAnswer;
  std::optional<std::string> imageText;
  int32_t levelCost = 0;
  int32_t dirLength = 0;
  std::shared_ptr<std::vector<int>> openLetterFieldsIndexes;  // null: no cells start filled
};

}  // namespace game
