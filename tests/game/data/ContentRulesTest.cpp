/*
 * Feeds small hand-built content texts through ContentReader::Read, passes the parsed data to
 * Judge, and compares the findings with an expected list. Each table row holds a language and a
 * JSON text assembled by nesting Answer in Category in File, and one parameterised body runs every
 * row. A finding that blocks play gets a "!" prefix, so a single string list checks which rule
 * fired, how severe it is and in what order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/data/ContentReader.h"
#include "game/data/ContentRules.h"

namespace game::content {
namespace {

struct RuleCase {
  const char* name;
  std::string language;
  std::string text;
  std::vector<std::string> checks;  // every finding's check, "!" before those that block play
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RuleCase. Without it a failure would print the row as raw bytes.
void PrintTo(const RuleCase& row, std::ostream* out) { *out << row.name; }

// Both arguments are pasted in as raw JSON: several categories must be joined with commas by the
// caller, and letters is a whole array, brackets included.
std::string File(const std::string& categories, const std::string& letters = R"(["a"])") {
  return R"({"randomLetters": )" + letters + R"(, "tasksData": [)" + categories + "]}";
}

std::string Category(const std::string& name, const std::string& answers) {
  return R"({"name": ")" + name + R"(", "Levels": [)" + answers + "]}";
}

// The answer is not escaped, so a quote or backslash in it would break the JSON.
std::string Answer(int number, const std::string& answer) {
  return R"({"number": )" + std::to_string(number) + R"(, "rightAnswer": ")" + answer + R"("})";
}

class ContentRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ContentRulesTest, EachRuleFindsItsFaultAndSaysWhetherItBlocksPlay) {
  const RuleCase& row = GetParam();
  const ContentReader::Result read = ContentReader::Read(row.text);
  // A row must be readable JSON of the right shape. A rejected text stops here, before the empty
  // result is dereferenced below.
  ASSERT_TRUE(read.data) << read.error;
  std::vector<std::string> checks;
  for (const RuleFinding& finding : Judge(*read.data, {row.language, 12}))
    checks.push_back((finding.blocks ? "!" : "") + finding.check);
  EXPECT_EQ(checks, row.checks);
}

// The prefix of a category name tells its language: "de-" for deutsch, "fr-" for francais, none
// for english. Row names become part of the test names, so they must be unique and made of ASCII
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentRulesTest,
    ::testing::Values(
        RuleCase{"Playable", "english", File(Category("kitchen", Answer(1, "Egg timer"))), {}},
        RuleCase{"PlayableGerman", "deutsch", File(Category("de-kueche", Answer(1, "Eierbecher"))), {}},
        RuleCase{"UnknownLanguageHasNoPrefixToGoBy", "latina", File(Category("culina", Answer(1, "Ovum"))), {}},
        RuleCase{"NoCategories", "english", File(""), {"!categories"}},
        RuleCase{"NoDecoys", "english", File(Category("kitchen", Answer(1, "Egg")), "[]"), {"!randomLetters"}},
        RuleCase{"NoLevels", "english", File(Category("kitchen", "")), {"!levels"}},
        RuleCase{"EmptyAnswer", "english", File(Category("kitchen", Answer(1, " - "))), {"!answer"}},
        // Twelve tiles: twelve letters fit, thirteen do not; a space is no letter.
        RuleCase{"TwelveLettersFit", "english", File(Category("kitchen", Answer(1, "abcdef ghijkl"))), {}},
        RuleCase{"ThirteenLettersDoNot", "english", File(Category("kitchen", Answer(1, "Refrigerators"))), {"!answer"}},
        // Letters are code points, not bytes: twelve accented letters fit.
        RuleCase{"CodePointsNotBytes",
                 "francais",
                 File(Category("fr-cuisine",
                               Answer(1, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9 \u00e8\u00e8\u00e8\u00e8\u00e8\u00e8"))),
                 {}},
        RuleCase{
            "FourShortWordsPlayButAreFound", "english", File(Category("kitchen", Answer(1, "a b c d"))), {"answer"}},
        RuleCase{"GermanFileAsEnglish", "english", File(Category("de-kueche", Answer(1, "Ei"))), {"!language"}},
        RuleCase{"EnglishFileAsGerman", "deutsch", File(Category("kitchen", Answer(1, "Egg"))), {"!language"}},
        RuleCase{"NumberingIsFoundButPlays", "english", File(Category("kitchen", Answer(2, "Egg"))), {"number"}},
        RuleCase{"TwiceInAFileIsFoundButPlays",
                 "english",
                 File(Category("home", Answer(1, "Bed")) + "," + Category("home", Answer(1, "Door"))),
                 {"duplicate-category"}}),
    [](const ::testing::TestParamInfo<RuleCase>& paramInfo) { return paramInfo.param.name; });

}  // namespace
}  // namespace game::content
