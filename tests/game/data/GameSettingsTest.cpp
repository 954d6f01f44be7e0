// A designer's value reaches its field only when it has the field's type
// and fits it; otherwise the default stays and one line says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/headless/Harness.h"
#include "game/data/GameSettings.h"

namespace game {
namespace {

// One run of Read on a field that starts at 7: the JSON text, the value the field must hold
// afterwards, and the exact log line, if one is due.
struct ReadCase {
  const char* name;
  const char* json;
  int32_t expected;
  const char* warning;  // empty: none
};

class GameSettingsReadTest : public ::testing::TestWithParam<ReadCase> {
 protected:
  headless::Harness harness;
};

// Read fills target by reference, so both outcomes show in it: a new value for a fitting number,
// an untouched 7 otherwise.
TEST_P(GameSettingsReadTest, KeepsTheDefaultForAWrongTypeOrAValueOutOfRange) {
  const ReadCase& row = GetParam();
  // No row's JSON holds a 7, so a 7 at the end can only be the default left in place.
  int32_t target = 7;
  GameSettings::Read(nlohmann::json::parse(row.json), "startCoins", target);
  EXPECT_EQ(target, row.expected);
  if (row.warning[0] == '\0') {
    EXPECT_TRUE(harness.Log().Lines().empty());
  } else {
    // A failed ASSERT leaves the test here, so the index below never reaches into an empty list.
    ASSERT_EQ(harness.Log().Lines().size(), 1u);
    EXPECT_EQ(harness.Log().Lines()[0].text, row.warning);
  }
}

// The two large rows lie just past int32_t, which runs from -2147483648 to 2147483647. A missing
// key also keeps 7 but must stay silent, unlike the wrong type.
INSTANTIATE_TEST_SUITE_P(Values, GameSettingsReadTest,
                         ::testing::Values(ReadCase{"InRange", R"({"startCoins": 250})", 250, ""},
                                           ReadCase{"Negative", R"({"startCoins": -3})", -3, ""},
                                           ReadCase{"Missing", R"({})", 7, ""},
                                           ReadCase{"TooLarge", R"({"startCoins": 3000000000})", 7,
                                                    "Setting 'startCoins' is out of range; keeping its default"},
                                           ReadCase{"TooSmall", R"({"startCoins": -3000000000})", 7,
                                                    "Setting 'startCoins' is out of range; keeping its default"},
                                           ReadCase{"Text", R"({"startCoins": "many"})", 7,
                                                    "Setting 'startCoins' has the wrong type; keeping its default"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Converted without a check, -1 would become 4294967295 in a uint32_t, so the range check has to
// compare before narrowing.
TEST(GameSettingsUnsignedTest, ANegativeNumberDoesNotWrapIntoAnUnsignedField) {
  headless::Harness harness;
  uint32_t target = 9;
  GameSettings::Read(nlohmann::json::parse(R"({"delay": -1})"), "delay", target);
  EXPECT_EQ(target, 9u);
  ASSERT_EQ(harness.Log().Lines().size(), 1u);
  EXPECT_EQ(harness.Log().Lines()[0].text, "Setting 'delay' is out of range; keeping its default");
}

}  // namespace
}  // namespace game
