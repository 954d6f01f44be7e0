/*
 * Checks how the JSON helpers turn records into text and back, and how they refuse bad input. Two
 * small records show the two macros: one demands its fields, the other fills gaps from the
 * struct's initializers. Parsing hands back an optional, so a refusal is an empty result plus an
 * optional reason, not an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace engine {
namespace {

struct Word {
  std::string zword;
  int hints = 0;
  std::vector<std::string> letters;
};
// With this macro a missing field is an error; the initializer of hints does not make it optional.
ENGINE_JSON_RECORD(Word, zword, hints, letters)

struct Settings {
  int boardSize = 12;
  std::string language = "English";
};
// Here a missing field keeps its initializer, so older text without it still loads.
ENGINE_JSON_RECORD_WITH_DEFAULT(Settings, boardSize, language)

TEST(Json, RecordsWriteTheirFieldsInDeclarationOrder) {
  const Word word{"Ёж", 2, {"Ё", "ж"}};
  // zword comes first although it sorts last, which shows that keys are not put in alphabetical
  // order.
  EXPECT_EQ(Json::ToJson(word, false), R"({"zword":"Ёж","hints":2,"letters":["Ё","ж"]})");
  EXPECT_EQ(
      Json::ToJson(word, true),
      "{\n    \"zword\": \"Ёж\",\n    \"hints\": 2,\n    \"letters\": [\n        \"Ё\",\n        \"ж\"\n    ]\n}");
}

TEST(Json, RecordsRoundTrip) {
  const Word word{"🦉 owl", 5, {"o", "w", "l"}};
  const std::optional<Word> back = Json::FromJson<Word>(Json::ToJson(word));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->zword, word.zword);
  EXPECT_EQ(back->hints, word.hints);
  EXPECT_EQ(back->letters, word.letters);
}

TEST(Json, BadTextOrWrongShapeGivesNothingAndAReason) {
  // Covers broken syntax, a missing field, fields of the wrong type, and valid JSON that is not an
  // object.
  const char* bad[] = {"",
                       "{",
                       R"({"zword": "a", "hints": 1})",
                       R"({"zword": 1, "hints": 1, "letters": []})",
                       R"({"zword": "a", "hints": "one", "letters": []})",
                       "[]",
                       "null",
                       R"({"a":1} trailing)"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_EQ(Json::FromJson<Word>(text, &error), std::nullopt) << text;
    EXPECT_FALSE(error.empty()) << text;
    // The reason is optional: leaving out the pointer must give the same refusal.
    EXPECT_FALSE(Json::FromJson<Word>(text).has_value()) << text;
  }
}

TEST(Json, RecordsWithDefaultsFillInMissingFields) {
  const std::optional<Settings> settings = Json::FromJson<Settings>(R"({"language": "Deutsch"})");
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->boardSize, 12);
  EXPECT_EQ(settings->language, "Deutsch");
  // Defaults cover absent fields only; a field that is present with the wrong type still fails the
  // whole record.
  EXPECT_FALSE(Json::FromJson<Settings>(R"({"boardSize": "big"})").has_value());
}

TEST(Json, ParseAndDump) {
  std::string error;
  EXPECT_EQ(Json::Parse("{oops", &error), std::nullopt);
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;

  const auto value = Json::Parse(R"({"b": 1, "a": "Été", "c": [true, null]})");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(Json::Dump(*value, false), R"({"b":1,"a":"Été","c":[true,null]})");
  EXPECT_EQ(Json::Dump(nlohmann::ordered_json::object(), true), "{}");
  // Broken UTF-8 inside a string is replaced, never thrown on.
  EXPECT_EQ(Json::Dump(nlohmann::ordered_json(std::string("a\xFFz")), false), "\"a\xEF\xBF\xBDz\"");
}

// Nesting is measured outside strings; past the cap nothing is parsed.
TEST(Json, TextNestedPastTheCapIsRefusedUnparsed) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(Json::DepthWithin(nested(Json::kMaxDepth)));
  EXPECT_FALSE(Json::DepthWithin(nested(Json::kMaxDepth + 1)));
  // The 1000 brackets sit inside a string, and the escaped quote after them does not end it, so
  // the real depth is 1.
  EXPECT_TRUE(Json::DepthWithin(R"({"a": ")" + std::string(1000, '[') + R"(\" {"})"));
  // Here the backslash is itself escaped, so the next quote does close the string and the 100
  // braces count.
  EXPECT_FALSE(Json::DepthWithin(R"({"a": "\\", "b": )" + std::string(100, '{')));
  EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth)));
  std::string error;
  EXPECT_FALSE(Json::Parse(std::string(90000, '['), &error));
  EXPECT_EQ(error, "it nests deeper than 64 levels");
  // FromJson is held to the same cap as Parse.
  EXPECT_FALSE(Json::FromJson<std::vector<int>>(nested(90000)));
}

}  // namespace
}  // namespace engine
