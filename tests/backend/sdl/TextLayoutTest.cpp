/*
 * Checks how text runs are broken into lines, aligned, sized and partly shown, with a measurer
 * whose widths are simple arithmetic, so that positions can be worked out by hand. Each test fills
 * a TextLayoutOptions and hands the runs either to Lay, which keeps their sizes, or to Fit, which
 * looks for a base size that suits a given height. Both return a TextBlock whose segments, line
 * count and bounds are compared with the expected values. The last suite lays the same runs out
 * again and again, changing only the number of visible characters, and compares each result with
 * the full layout.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "backend/sdl/TextLayout.h"
#include "engine/core/Utf8.h"

namespace sdl {
namespace {

using engine::TextAnchor;
using engine::TextRun;

// Every code point is half the size wide; lines are 1.2 sizes apart.
class FixedMeasurer : public TextMeasurer {
 public:
  // Counts code points and not bytes, so "é" at size 20 is 10 wide although it takes two bytes.
  // The division comes last and rounds the total down: three letters at size 5 give 15 / 2 = 7.
  int Width(std::string_view utf8, int size) override {
    return static_cast<int>(engine::Utf8::Length(utf8)) * size / 2;
  }
  // Size 20 gives {16, 24} and size 40 gives {32, 48}: first the distance from the top of the line
  // to the baseline, then the line height. Integer division rounds down, so size 11 has lines of
  // 13.
  FontMetrics Metrics(int size) override { return {size * 4 / 5, size * 6 / 5}; }
};

// An empty line has no segment and so leaves no trace in this list, which is why the tests compare
// the line count separately.
std::vector<std::string> Texts(const TextBlock& block) {
  std::vector<std::string> texts;
  for (const LaidSegment& segment : block.segments) texts.push_back(segment.text);
  return texts;
}

// One text with the width it gets and the segments expected from it. The number of lines can
// exceed the number of segments when a line is empty.
struct WrapCase {
  std::string name;
  std::string text;
  float width;
  bool wrap;
  std::vector<std::string> segments;
  int lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const WrapCase& row, std::ostream* out) { *out << row.name; }

class TextLayoutWrapTest : public ::testing::TestWithParam<WrapCase> {};

// Size 20: ten pixels per letter.
TEST_P(TextLayoutWrapTest, BreaksLinesWhereTheUnicodeRulesAllowAndInsideOverlongWords) {
  FixedMeasurer measurer;
  TextLayoutOptions options;
  options.width = GetParam().width;
  options.wrap = GetParam().wrap;
  options.baseSize = 20;
  const TextBlock block = TextLayout::Lay({{GetParam().text, 20}}, options, measurer);
  EXPECT_EQ(Texts(block), GetParam().segments);
  EXPECT_EQ(block.lines, GetParam().lines);
}

// Widths are multiples of ten pixels per letter. In FitsExactly "one two" is 7 letters and 70 px,
// so it just fits and the space after it does not count. In OverlongWordSplitsBetweenLetters 40 px
// hold four letters, giving abcd, efgh, ij. In LetterWiderThanTheLine not even one letter fits in
// 5 px, yet each line still takes one, so the layout always moves on.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutWrapTest,
    ::testing::Values(
        WrapCase{"FitsExactly", "one two three", 70, true, {"one two", "three"}, 2},
        WrapCase{"NoWrapKeepsOneLine", "one two three", 70, false, {"one two three"}, 1},
        WrapCase{"NewlineBreaksWithoutWrap", "ab\ncd", 500, false, {"ab", "cd"}, 2},
        WrapCase{"EmptyLineKept", "a\n\nb", 500, true, {"a", "b"}, 3},
        WrapCase{"SpacesAtABreakAreDropped", "aa   bb", 20, true, {"aa", "bb"}, 2},
        WrapCase{"LeadingSpacesStay", "  aa", 100, true, {"  aa"}, 1},
        WrapCase{"OverlongWordSplitsBetweenLetters", "abcdefghij", 40, true, {"abcd", "efgh", "ij"}, 3},
        WrapCase{"LetterWiderThanTheLine", "ab", 5, true, {"a", "b"}, 2},
        WrapCase{"CodePointsNotBytes", "éé ðð", 20, true, {"éé", "ðð"}, 2},
        // The Unicode line breaking rules, beyond spaces:
        WrapCase{"AfterAHyphen", "well-known", 60, true, {"well-", "known"}, 2},
        WrapCase{"AfterASlash", "and/or", 40, true, {"and/", "or"}, 2},
        WrapCase{"NeverAtANoBreakSpace", "a bb\u00A0cc", 60, true, {"a", "bb\u00A0cc"}, 2},
        WrapCase{"ExclamationMarkNeverStartsALine", "dit oui !", 70, true, {"dit", "oui !"}, 2},
        // French sets guillemets with no-break spaces, as the riddles do.
        WrapCase{"GuillemetsStayWithTheirWords", "x «\u00A0Oui\u00A0»", 70, true, {"x", "«\u00A0Oui\u00A0»"}, 2},
        WrapCase{"LineSeparatorBreaks", "ab\u2028cd", 500, true, {"ab", "cd"}, 2}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

struct AlignCase {
  TextAnchor alignment;
  float x;
};

class TextLayoutAlignTest : public ::testing::TestWithParam<AlignCase> {};

// "ab" is 20 px wide in 100 px, which leaves 80 to share out: the line starts at 0 on the left, 40
// centred and 80 on the right. The upper, middle or lower part of the anchor must not change x.
TEST_P(TextLayoutAlignTest, PlacesEachLineAcrossTheWidth) {
  FixedMeasurer measurer;
  TextLayoutOptions options;
  options.width = 100;
  options.alignment = GetParam().alignment;
  options.baseSize = 20;
  const TextBlock block = TextLayout::Lay({{"ab", 20}}, options, measurer);
  ASSERT_EQ(block.segments.size(), 1u);
  EXPECT_FLOAT_EQ(block.segments[0].x, GetParam().x);
  EXPECT_FLOAT_EQ(block.left, GetParam().x);
  EXPECT_FLOAT_EQ(block.right, GetParam().x + 20);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextLayoutAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0}, AlignCase{TextAnchor::MiddleLeft, 0},
                                           AlignCase{TextAnchor::UpperCenter, 40},
                                           AlignCase{TextAnchor::LowerCenter, 40},
                                           AlignCase{TextAnchor::MiddleRight, 80},
                                           AlignCase{TextAnchor::LowerRight, 80}));

TEST(TextLayoutTest, RunsOfDifferentSizesShareTheTallestBaseline) {
  FixedMeasurer measurer;
  TextLayoutOptions options;
  options.width = 500;
  options.alignment = TextAnchor::UpperLeft;
  options.baseSize = 20;
  const TextBlock block = TextLayout::Lay({{"ab ", 20}, {"C", 40}, {"d", 20}}, options, measurer);
  ASSERT_EQ(Texts(block), (std::vector<std::string>{"ab ", "C", "d"}));
  for (const LaidSegment& segment : block.segments) EXPECT_FLOAT_EQ(segment.baseline, 32);  // 40 * 4/5
  // "ab " is three letters of 10 px, its space included because the line goes on, so "C" starts at
  // 30. "C" is 20 wide at size 40, which puts "d" at 50.
  EXPECT_FLOAT_EQ(block.segments[1].x, 30);
  EXPECT_FLOAT_EQ(block.segments[2].x, 50);
  EXPECT_FLOAT_EQ(block.height, 48);  // one line of the larger size
}

TEST(TextLayoutTest, LineSpacingSpreadsLinesButNotTheLastOne) {
  FixedMeasurer measurer;
  TextLayoutOptions options;
  options.width = 500;
  options.lineSpacing = 1.5f;
  options.baseSize = 20;
  const TextBlock block = TextLayout::Lay({{"a\nb\nc", 20}}, options, measurer);
  ASSERT_EQ(block.segments.size(), 3u);
  // A line of size 20 is 24 high, and 24 * 1.5 = 36 from one baseline to the next. The last line
  // adds only its plain 24, for a total of 96.
  EXPECT_FLOAT_EQ(block.segments[1].baseline - block.segments[0].baseline, 36);
  EXPECT_FLOAT_EQ(block.height, 2 * 36 + 24);
}

TEST(TextLayoutTest, BestFitFindsTheLargestSizeThatFitsTheBox) {
  FixedMeasurer measurer;
  TextLayoutOptions options;
  options.width = 40;
  options.baseSize = 20;
  // At 10 the words take two lines of 20 px each and 24 px of height.
  const TextBlock block = TextLayout::Fit({{"aaaa aaaa", 20}}, options, 24, 4, measurer);
  // Size 11 is already too large: its lines are 13 high, so two of them need 26 of the 24 px.
  EXPECT_EQ(block.baseSize, 10);
  EXPECT_EQ(block.lines, 2);
  EXPECT_LE(block.height, 24);
  // Too small a box gets the minimum size.
  EXPECT_EQ(TextLayout::Fit({{"aaaa aaaa", 20}}, options, 2, 6, measurer).baseSize, 6);
  // Text that fits keeps its size.
  EXPECT_EQ(TextLayout::Fit({{"aa", 20}}, options, 100, 6, measurer).baseSize, 20);
}

TEST(TextLayoutTest, BestFitScalesTaggedRunsWithTheBaseSize) {
  FixedMeasurer measurer;
  TextLayoutOptions options;
  options.width = 1000;
  options.baseSize = 20;
  const TextBlock block = TextLayout::Fit({{"a", 20}, {"b", 40}}, options, 24, 2, measurer);
  ASSERT_EQ(block.segments.size(), 2u);
  // The runs keep their ratio of 1 to 2 while the base shrinks. A base of 10 makes them 10 and 20,
  // and the larger one then fills the 24 px of height.
  EXPECT_EQ(block.segments[1].size, 2 * block.segments[0].size);
  EXPECT_LE(block.height, 24);
}

struct ShownCase {
  std::string name;
  std::vector<TextRun> runs;
  float width;
  TextAnchor alignment;
  float fitHeight;  // 0: no best fit
};

void PrintTo(const ShownCase& row, std::ostream* out) { *out << row.name; }

class TextLayoutShownTest : public ::testing::TestWithParam<ShownCase> {};

// A text typed out shows its first characters exactly where the whole
// text puts them: lines, alignment and size are those of the whole.
TEST_P(TextLayoutShownTest, TheFirstCharactersStandWhereTheWholeTextPutsThem) {
  FixedMeasurer measurer;
  TextLayoutOptions options;
  options.width = GetParam().width;
  options.alignment = GetParam().alignment;
  options.baseSize = 20;
  // Changes only the visible count in the shared options, so any difference between two layouts
  // comes from that. A count of -1 shows everything.
  auto lay = [&](int visible) {
    options.visible = visible;
    return GetParam().fitHeight > 0 ? TextLayout::Fit(GetParam().runs, options, GetParam().fitHeight, 8, measurer)
                                    : TextLayout::Lay(GetParam().runs, options, measurer);
  };
  const TextBlock whole = lay(-1);
  size_t characters = 0;
  for (const TextRun& run : GetParam().runs) characters += engine::Utf8::Length(run.text);
  // With a single line the test could not notice a word jumping to another line as more of it
  // appears.
  ASSERT_GT(whole.lines, 1) << "the case should wrap";

  size_t shownBefore = 0;
  // Runs one past the end, so a count larger than the text is covered too.
  for (size_t visible = 0; visible <= characters + 1; ++visible) {
    SCOPED_TRACE(visible);
    const TextBlock part = lay(static_cast<int>(visible));
    EXPECT_EQ(part.lines, whole.lines);
    EXPECT_EQ(part.baseSize, whole.baseSize);
    EXPECT_FLOAT_EQ(part.left, whole.left);
    EXPECT_FLOAT_EQ(part.right, whole.right);
    EXPECT_FLOAT_EQ(part.height, whole.height);
    // Fatal, because the loop below uses the same index into both lists.
    ASSERT_LE(part.segments.size(), whole.segments.size());
    size_t shown = 0;
    for (size_t i = 0; i < part.segments.size(); ++i) {
      const LaidSegment& a = part.segments[i];
      const LaidSegment& b = whole.segments[i];
      EXPECT_FLOAT_EQ(a.x, b.x);
      EXPECT_FLOAT_EQ(a.baseline, b.baseline);
      EXPECT_EQ(a.size, b.size);
      // Only the last segment may be cut short, so it has to be a prefix of the full one, while
      // those before it must be complete.
      if (i + 1 < part.segments.size())
        EXPECT_EQ(a.text, b.text);
      else
        EXPECT_EQ(b.text.substr(0, a.text.size()), a.text);
      shown += engine::Utf8::Length(a.text);
    }
    EXPECT_GE(shown, shownBefore);
    // Not an equality: line breaks and the spaces dropped at them count as visible characters but
    // appear in no segment.
    EXPECT_LE(shown, visible);
    if (visible == 0) {
      EXPECT_TRUE(part.segments.empty());
    }
    if (visible >= characters) {
      EXPECT_EQ(Texts(part), Texts(whole));
    }
    shownBefore = shown;
  }
}

// In CentredAndWrapped a line of 150 px holds 15 letters, exactly "The quick brown".
// NewlinesAndCarriageReturns breaks at its newlines alone, as 500 px is wider than any of its
// lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutShownTest,
    ::testing::Values(
        ShownCase{"CentredAndWrapped",
                  {{"The quick brown fox jumps over the lazy dog", 20}},
                  150,
                  TextAnchor::MiddleCenter,
                  0},
        ShownCase{
            "RunsOfTwoSizesAlignedRight", {{"Big ", 40}, {"small words here", 20}}, 120, TextAnchor::UpperRight, 0},
        ShownCase{"NewlinesAndCarriageReturns", {{"ab\r\ncd\n\nΩμέγα", 20}}, 500, TextAnchor::LowerCenter, 0},
        ShownCase{
            "BestFitSizesForTheWhole", {{"one two three four five six seven", 20}}, 100, TextAnchor::MiddleLeft, 40}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

}  // namespace
}  // namespace sdl
