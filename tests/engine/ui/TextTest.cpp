/*
 * Checks how a Text with size tags in its string is split into runs of one font size, and how much
 * of it shows when a limit on visible characters is set. Table rows feed one parameterised test,
 * which compares Runs() with the expected pieces and PlainText() with those same pieces joined, so
 * the two views of a string have to agree. Separate tests switch the tags off and count characters
 * by code point rather than by byte.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {
namespace {

using Runs = std::vector<std::pair<std::string, int>>;

// Turns runs into plain pairs, so that a whole result is compared with one == and a mismatch
// prints in readable form.
Runs Flatten(const std::vector<TextRun>& runs) {
  Runs flat;
  for (const TextRun& run : runs) flat.emplace_back(run.text, run.fontSize);
  return flat;
}

struct RunsCase {
  std::string name;
  std::string text;
  Runs runs;  // at the default size 40
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RunsCase.
void PrintTo(const RunsCase& row, std::ostream* out) { *out << row.name; }

class UiTextRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(UiTextRunsTest, SplitsTheTextBySizeTags) {
  Text text;
  text.fontSize = 40;
  text.text = GetParam().text;
  EXPECT_EQ(Flatten(text.Runs()), GetParam().runs);
  std::string plain;
  // Joining the expected pieces gives the text without its tags: "a", "b", "c" must read "abc".
  for (const auto& run : GetParam().runs) plain += run.first;
  EXPECT_EQ(text.PlainText(), plain);
}

INSTANTIATE_TEST_SUITE_P(
    UiTexts, UiTextRunsTest,
    ::testing::Values(RunsCase{"Plain", "Hello", {{"Hello", 40}}}, RunsCase{"Empty", "", {}},
                      RunsCase{"OneTag", "a<size=30>b</size>c", {{"a", 40}, {"b", 30}, {"c", 40}}},
                      RunsCase{"Nested", "<size=60>x<size=20>y</size>z</size>", {{"x", 60}, {"y", 20}, {"z", 60}}},
                      RunsCase{"UnclosedRunsToTheEnd", "a<size=30>rest\nof it", {{"a", 40}, {"rest\nof it", 30}}},
                      RunsCase{"StrayCloseIsText", "a</size>b", {{"a</size>b", 40}}},
                      RunsCase{"LiteralLessThan", "3 < 4 <b>bold</b> <", {{"3 < 4 <b>bold</b> <", 40}}},
                      RunsCase{"EmptyValueIsText", "<size=>x", {{"<size=>x", 40}}},
                      RunsCase{"LettersAreText", "<size=abc>x", {{"<size=abc>x", 40}}},
                      RunsCase{"ZeroIsText", "<size=0>x", {{"<size=0>x", 40}}},
                      RunsCase{"UnfinishedIsText", "x<size=12", {{"x<size=12", 40}}},
                      RunsCase{"CaseOfTheTagName", "<SIZE=20>A</Size>", {{"A", 20}}},
                      RunsCase{"SameSizeMerges", "<size=40>a</size>b", {{"ab", 40}}},
                      RunsCase{"OnlyTags", "<size=20></size>", {}},
                      RunsCase{"HugeIsCapped", "<size=99999999999>x", {{"x", 1000}}},
                      RunsCase{"Unicode", "é<size=30>ẞ日</size>!", {{"é", 40}, {"ẞ日", 30}, {"!", 40}}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(UiTextTest, WithoutRichTextTagsAreKept) {
  Text text;
  text.fontSize = 40;
  text.richText = false;
  text.text = "<size=30>x</size>";
  EXPECT_EQ(Flatten(text.Runs()), (Runs{{"<size=30>x</size>", 40}}));
  EXPECT_EQ(text.PlainText(), "<size=30>x</size>");
}

// Tags are not characters: only what reads on screen is counted.
TEST(UiTextTest, VisibleCharactersCountCodePointsOfTheTextAsItReads) {
  // A visible of -1 shows the whole text, as does 9 for a text of 5. "a<size=30>bc</size>d" reads
  // "abcd", so it counts 4 characters and a limit of 2 gives "ab". With richText off the tag's own
  // letters count too: "a<size=30>b" is 1 + 9 + 1 = 11.
  struct Case {
    std::string text;
    bool richText;
    int visible;
    std::string shown;
    int characters;
  } cases[] = {
      {"Hello", true, -1, "Hello", 5},
      {"Hello", true, 0, "", 5},
      {"Hello", true, 3, "Hel", 5},
      {"Hello", true, 9, "Hello", 5},
      {"a<size=30>bc</size>d", true, 2, "ab", 4},
      {"a<size=30>bc</size>d", true, 3, "abc", 4},
      {"<size=60>Ωμ</size>έγα", true, 3, "Ωμέ", 5},
      {"a<size=30>b", false, 3, "a<s", 11},
      {"Ça va?", true, 2, "Ça", 6},
  };
  for (const Case& c : cases) {
    Text text;
    text.text = c.text;
    text.richText = c.richText;
    text.visibleCharacters = c.visible;
    EXPECT_EQ(text.VisibleText(), c.shown) << c.text << " " << c.visible;
    EXPECT_EQ(text.CharacterCount(), c.characters) << c.text;
  }
}

}  // namespace
}  // namespace engine
