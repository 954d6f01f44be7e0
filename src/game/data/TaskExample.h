// One puzzle of the content file: the answer, an optional clue line, the
// reward and an optional run of answer cells that start filled. Levels are
// addressed by their position in the category, never by `number`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct TaskExample {
  int32_t number = 0;
  std::string rightAnswer;
  std::optional<std::string> imageText;
  int32_t cost = 0;  // 0: the hub pays defaultWinCoins instead
  // First position and count; null when the level has none. Shared, not
  // copied, so a resolved puzzle points at the catalogue's own array.
  std::shared_ptr<std::vector<int>> openRange;

  TaskExample() = default;
  // Authoring placeholder for the puzzle at `index` (from 0).
  explicit TaskExample(int index) : number(index + 1), rightAnswer("?") {}
};

}  // namespace game
