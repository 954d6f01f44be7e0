/*
 * Checks that a phrase is lowercased except for its first letter and any letter right after a
 * space; a hyphen or tab starts no word, and accented Latin and Cyrillic letters change case too.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/screens/StaticBehaviors.h"

namespace game {
namespace {

TEST(FirstCharToUpper, CapitalisesWordsAfterPlainSpacesOnly) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"hELLO wORLD", "Hello World"},
      {"a  b", "A  B"},
      {"x-ray", "X-ray"},
      {"ice cream", "Ice Cream"},
      {"tab\tsEparated", "Tab\tseparated"},
      {"123 go", "123 Go"},
      {"élan vital", "Élan Vital"},
      {"ЁЖИК В ТУМАНЕ", "Ёжик В Тумане"},
      {"straße", "Straße"},
      {"Ωμέγα", "Ωμέγα"},
  };
  for (const auto& c : cases) EXPECT_EQ(StaticBehaviors::FirstCharToUpper(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace game
