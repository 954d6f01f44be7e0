/*
 * Checks the fields that the authoring constructors derive from zero-based positions and a puzzle
 * count.
 */
#include <gtest/gtest.h>

#include "game/data/TasksDictionary.h"

namespace game {
namespace {

TEST(TasksDictionaryTest, AuthoringConstructorsFillPlaceholders) {
  // The argument is a zero-based position, so 4 becomes puzzle number 5.
  const TaskExample puzzle(4);
  EXPECT_EQ(puzzle.number, 5);
  EXPECT_EQ(puzzle.rightAnswer, "?");
  EXPECT_EQ(puzzle.cost, 0);
  EXPECT_FALSE(puzzle.imageText);
  EXPECT_FALSE(puzzle.openRange);

  // Three puzzles at zero-based position 1, hence orderNumber 2 and levels numbered 1 to 3.
  const TasksDictionary category("animals", 3, GameType::Default, 1);
  EXPECT_EQ(category.name, "animals");
  EXPECT_EQ(category.localizedName, "animals");
  EXPECT_EQ(category.gameType, GameType::Default);
  EXPECT_EQ(category.orderNumber, 2);
  ASSERT_EQ(category.Levels.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(category.Levels[static_cast<size_t>(i)].number, i + 1);
    EXPECT_EQ(category.Levels[static_cast<size_t>(i)].rightAnswer, "?");
  }
}

}  // namespace
}  // namespace game
