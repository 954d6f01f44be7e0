/*
 * Checks the colour and vector value types: reading and writing HTML colour notation, and
 * componentwise arithmetic. Parsing is driven by a table whose rows hold a text, the colour
 * expected from it, or nothing for a rejected text, and the canonical form. Most arithmetic checks
 * are static_assert, so a wrong result, or an operator that is no longer constexpr, stops the
 * build.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Math.h"

namespace engine {
namespace {

struct HtmlCase {
  std::string text;
  std::optional<Color> color;
  std::string canonical;  // ToHtml of the parsed colour
};

// gtest calls this to describe a row in failure messages; the quotes keep the empty text visible.
void PrintTo(const HtmlCase& row, std::ostream* out) { *out << '"' << row.text << '"'; }

class ColorHtmlTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(ColorHtmlTest, ParsesHtmlNotation) {
  const HtmlCase& row = GetParam();
  std::optional<Color> parsed = Color::FromHtml(row.text);
  // Has to be fatal, since the lines below read row.color without checking it.
  ASSERT_EQ(parsed.has_value(), row.color.has_value());
  if (!parsed) return;
  EXPECT_FLOAT_EQ(parsed->r, row.color->r);
  EXPECT_FLOAT_EQ(parsed->g, row.color->g);
  EXPECT_FLOAT_EQ(parsed->b, row.color->b);
  EXPECT_FLOAT_EQ(parsed->a, row.color->a);
  EXPECT_EQ(parsed->ToHtml(), row.canonical);
  EXPECT_EQ(Color::FromHtml(parsed->ToHtml()), parsed);
}

// Three, six or eight hex digits in either case are accepted after '#'. Short digits are doubled:
// in "#f80" the 8 becomes 88, which is 136. "#-12345" has a valid length and fails on its sign
// alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorHtmlTest,
    ::testing::Values(HtmlCase{"#FFF", Color{1, 1, 1, 1}, "#FFFFFFFF"},
                      HtmlCase{"#f80", Color{1, 136 / 255.0f, 0, 1}, "#FF8800FF"},
                      HtmlCase{"#000000", Color{0, 0, 0, 1}, "#000000FF"},
                      HtmlCase{"#1a2B3c", Color{26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 1}, "#1A2B3CFF"},
                      HtmlCase{"#FF000080", Color{1, 0, 0, 128 / 255.0f}, "#FF000080"}, HtmlCase{"", std::nullopt, ""},
                      HtmlCase{"#", std::nullopt, ""}, HtmlCase{"FFF", std::nullopt, ""},
                      HtmlCase{"FFFFFF", std::nullopt, ""}, HtmlCase{"#FFFF", std::nullopt, ""},
                      HtmlCase{"#FFFFF", std::nullopt, ""}, HtmlCase{"#FFFFFFF", std::nullopt, ""},
                      HtmlCase{"#FFFFFFFFF", std::nullopt, ""}, HtmlCase{"#GGG", std::nullopt, ""},
                      HtmlCase{"# FFF", std::nullopt, ""}, HtmlCase{"#FF 000", std::nullopt, ""},
                      HtmlCase{"#-12345", std::nullopt, ""}));

TEST(ColorTest, ToHtmlRoundsAndClamps) {
  EXPECT_EQ(Color{}.ToHtml(), "#FFFFFFFF");
  // 0.5 * 255 = 127.5 rounds up to 128, hex 80; 0.2 * 255 = 51 is hex 33.
  EXPECT_EQ((Color{0.5f, 0.2f, 0.0f, 1.0f}).ToHtml(), "#803300FF");
  EXPECT_EQ((Color{1.5f, -0.3f, 2.0f, -1.0f}).ToHtml(), "#FF00FF00");
}

TEST(ColorTest, AddsAndSubtractsComponentwise) {
  // These fractions are exact in binary, so == is reliable. The -0.25 below shows that subtraction
  // does not clamp.
  static_assert(Color{0.5f, 0.25f, 0, 1} + Color{0.25f, 0.25f, 0.5f, 0} == Color{0.75f, 0.5f, 0.5f, 1});
  static_assert(Color{0.5f, 0.25f, 0, 1} - Color{0.25f, 0.5f, 0, 0.5f} == Color{0.25f, -0.25f, 0, 0.5f});
}

TEST(VecTest, Arithmetic) {
  constexpr Vec3 a{1, 2, 3};
  constexpr Vec3 b{4, -5, 6};
  static_assert(a + b == Vec3{5, -3, 9});
  static_assert(a - b == Vec3{-3, 7, -3});
  static_assert(a * 2 == Vec3{2, 4, 6});
  static_assert(a.Scale(b) == Vec3{4, -10, 18});
  static_assert(Vec3::One() == Vec3{1, 1, 1});
  static_assert(Vec2{1, 2} + Vec2{3, 4} == Vec2{4, 6});
  static_assert(Vec2{1, 2} - Vec2{3, 4} == Vec2{-2, -2});
  static_assert(Vec2{1, 2} * 3 == Vec2{3, 6});
  // 9 + 16 + 144 = 169, whose root is 13.
  EXPECT_FLOAT_EQ((Vec3{3, 4, 12}).Length(), 13.0f);
  EXPECT_FLOAT_EQ(Vec3{}.Length(), 0.0f);
}

}  // namespace
}  // namespace engine
