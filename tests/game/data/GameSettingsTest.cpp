// A designer's value reaches its field only when it has the field's type
// and fits it; otherwise the default stays and one line says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/io/FileSystem.h"
#include "game/data/GameSettings.h"
#include "game/data/ShippedFiles.h"
#include "support/TempDir.h"

namespace game {
namespace {

// One row for Read: the JSON text it is given, the value the field must hold afterwards and the
// exact warning expected. The name becomes the test's suffix, so it must stay unique and made of
// letters, digits or underscores.
struct ReadCase {
  const char* name;
  const char* json;
  int32_t expected;
  const char* warning;  // empty: none
};

class GameSettingsReadTest : public ::testing::TestWithParam<ReadCase> {
 protected:
  // GoogleTest builds a new fixture for each row, so the captured log starts fresh and one row's
  // warning can't be counted in another.
  headless::Harness harness;
};

TEST_P(GameSettingsReadTest, KeepsTheDefaultForAWrongTypeOrAValueOutOfRange) {
  const ReadCase& row = GetParam();
  // Starts at 7, a number none of the rows has in its JSON, so finding 7 afterwards shows that
  // Read left the field alone.
  int32_t target = 7;
  GameSettings::Read(nlohmann::json::parse(row.json), "startCoins", target);
  EXPECT_EQ(target, row.expected);
  if (row.warning[0] == '\0') {
    EXPECT_TRUE(harness.Log().Lines().empty());
  } else {
    ASSERT_EQ(harness.Log().Lines().size(), 1u);
    EXPECT_EQ(harness.Log().Lines()[0].text, row.warning);
  }
}

// 3000000000 is above the 32-bit maximum of 2147483647 and -3000000000 is below the minimum of
// -2147483648. Both are valid JSON numbers, so these rows test the range check and not the parser.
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
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(GameSettingsUnsignedTest, ANegativeNumberDoesNotWrapIntoAnUnsignedField) {
  headless::Harness harness;
  // Converted without a check, -1 would land in this field as 4294967295. The 9 has to survive
  // instead, with one warning.
  uint32_t target = 9;
  GameSettings::Read(nlohmann::json::parse(R"({"delay": -1})"), "delay", target);
  EXPECT_EQ(target, 9u);
  ASSERT_EQ(harness.Log().Lines().size(), 1u);
  EXPECT_EQ(harness.Log().Lines()[0].text, "Setting 'delay' is out of range; keeping its default");
}

nlohmann::json Shipped() { return nlohmann::json::parse(shipped::kSettings); }

TEST(ShippedSettingsTest, TheBuiltInCopyIsTheShippedFile) {
  const auto file = engine::FileSystem::ReadAllText(GameSettings::DefaultPath());
  ASSERT_TRUE(file);
  EXPECT_EQ(nlohmann::json::parse(*file), Shipped());
}

// A row runs Check on some settings and then looks at a single key. A null json pointer stands for
// the shipped settings, and findings is the number of complaints Check must return.
struct CheckCase {
  const char* name;
  const char* json;
  const char* section;
  const char* key;
  const char* expected;  // JSON; "null": left to the object's own default
  size_t findings;
};

TEST(ShippedSettingsTest, AValueMissingMisshapenOrOutOfRangePlaysTheShippedOneOrItsRangesEnd) {
  const CheckCase cases[] = {
      {"the shipped file", nullptr, "dataManager", "hintsCost", "[100,40,20]", 0},
      {"not an object", "[1,2]", "dataManager", "howMuchLettersOnBoard", "14", 1},
      {"an empty price list", R"({"dataManager":{"hintsCost":[]}})", "dataManager", "hintsCost", "[100,40,20]", 1},
      {"prices as text", R"({"dataManager":{"hintsCost":["a","b","c"]}})", "dataManager", "hintsCost", "[100,40,20]",
       1},
      {"own prices", R"({"dataManager":{"hintsCost":[5,6,7]}})", "dataManager", "hintsCost", "[5,6,7]", 0},
      {"a board far too big", R"({"dataManager":{"howMuchLettersOnBoard":100000}})", "dataManager",
       "howMuchLettersOnBoard", "14", 1},
      {"a negative board", R"({"dataManager":{"howMuchLettersOnBoard":-5}})", "dataManager", "howMuchLettersOnBoard",
       "8", 1},
      {"a board as text", R"({"dataManager":{"howMuchLettersOnBoard":"12"}})", "dataManager", "howMuchLettersOnBoard",
       "14", 1},
      {"no languages", R"({"dataManager":{"Languages":[]}})", "dataManager", "Languages",
       R"(["english","deutsch","francais","espanol"])", 1},
      {"a section that is not one", R"({"musicManager":7})", "musicManager", "music", R"("Sounds/music.ogg")", 1},
      {"a setting left out", R"({"dataManager":{}})", "dataManager", "startCoins", "100", 0},
      {"an own default left out", "{}", "gameScene", "typingDelay", "null", 0},
      {"an own default given", R"({"shareButton":{"timeOfTravel":2}})", "shareButton", "timeOfTravel", "2", 0},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Check repairs root in place, so the values below are read from the same object after the
    // call. For example, a board of 100000 ends as 14 and one of -5 ends as 8, with one finding
    // each.
    nlohmann::json root = c.json ? nlohmann::json::parse(c.json) : Shipped();
    const std::vector<std::string> findings = GameSettings::Check(root);
    EXPECT_EQ(findings.size(), c.findings);
    // Indexing by name needs root to be an object, so the "[1,2]" row also relies on Check having
    // replaced the array. A missing section comes out as null, for which contains is false.
    const nlohmann::json& section = root[c.section];
    // The key is tested first because reading an absent key through a const JSON object is
    // undefined. An absent key then compares as null, which is what "null" in a row means.
    EXPECT_EQ(section.contains(c.key) ? section[c.key] : nlohmann::json(), nlohmann::json::parse(c.expected));
  }
}

TEST(ShippedSettingsTest, AMissingOrBrokenFilePlaysTheShippedSettingsAndSaysSo) {
  headless::Harness harness;
  testsupport::TempDir dir;
  const std::string broken = dir.path() + "/settings.json";
  // The array is closed by a brace, so the file exists and can be read but doesn't parse.
  ASSERT_TRUE(engine::FileSystem::WriteAllText(broken, "{\"dataManager\": [}"));
  for (const std::string& path : {dir.path() + "/none.json", broken}) {
    SCOPED_TRACE(path);
    // Empties the settings and the log before each load, so that neither the values nor the line
    // checked below can be left over from the previous path.
    GameSettings::Set(nlohmann::json::object());
    harness.Log().Clear();
    GameSettings::Load(path);
    // The fallback is 0, so 14 can only have come from the settings that Load put in place.
    EXPECT_EQ(GameSettings::Section("dataManager").value("howMuchLettersOnBoard", 0), 14);
    EXPECT_EQ(GameSettings::Section("dataManager")["hintsCost"], nlohmann::json::parse("[100,40,20]"));
    EXPECT_EQ(harness.Log().Lines().size(), 1u);
  }
  // As every test leaves them: other tests in this process must not play the shipped values.
  GameSettings::Set(nlohmann::json::object());
}

}  // namespace
}  // namespace game
