/*
 * Checks conversion between UTF-8 and code points, case mapping, and the treatment of ill-formed
 * input. One table takes valid text through decoding, encoding and case mapping, on bytes as well
 * as on code points. The other feeds broken bytes and expects replacement characters. The plain
 * tests cover single characters, values that can't be encoded, and the check for exactly one code
 * point.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct CaseRow {
  const char* name;
  std::string text;
  std::u32string codePoints;
  std::string lower;
  std::string upper;
};

void PrintTo(const CaseRow& row, std::ostream* out) { *out << row.name; }

class Utf8Table : public ::testing::TestWithParam<CaseRow> {};

TEST_P(Utf8Table, DecodesEncodesAndMapsCase) {
  const CaseRow& row = GetParam();
  EXPECT_EQ(Utf8::Decode(row.text), row.codePoints);
  EXPECT_EQ(Utf8::Encode(row.codePoints), row.text);
  // Length counts code points, not bytes: "Straße" takes 7 bytes but has length 6.
  EXPECT_EQ(Utf8::Length(row.text), row.codePoints.size());
  EXPECT_EQ(Utf8::ToLower(row.text), row.lower);
  EXPECT_EQ(Utf8::ToUpper(row.text), row.upper);
  EXPECT_EQ(Utf8::ToLower(row.codePoints), Utf8::Decode(row.lower));
  EXPECT_EQ(Utf8::ToUpper(row.codePoints), Utf8::Decode(row.upper));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Utf8Table,
    ::testing::Values(CaseRow{"Empty", "", U"", "", ""}, CaseRow{"Ascii", "Riddle", U"Riddle", "riddle", "RIDDLE"},
                      CaseRow{"French", "Été", U"\u00C9t\u00E9", "été", "ÉTÉ"},
                      // utf8proc upper-cases ß to the capital ẞ, and back.
                      CaseRow{"German", "Straße", U"Stra\u00DFe", "straße", "STRAẞE"},
                      CaseRow{"Cyrillic", "Ёжик", U"\u0401\u0436\u0438\u043A", "ёжик", "ЁЖИК"},
                      CaseRow{"Greek", "Σοφία", U"\u03A3\u03BF\u03C6\u03AF\u03B1", "σοφία", "ΣΟΦΊΑ"},
                      CaseRow{"Emoji", "a🦉b", U"a\U0001F989b", "a🦉b", "A🦉B"}),
    [](const ::testing::TestParamInfo<CaseRow>& paramInfo) { return std::string(paramInfo.param.name); });

// The bytes come from a C string literal, so a row containing a zero byte would be cut off there.
struct InvalidRow {
  const char* name;
  std::string bytes;
  std::u32string decoded;
};

void PrintTo(const InvalidRow& row, std::ostream* out) { *out << row.name; }

class Utf8Invalid : public ::testing::TestWithParam<InvalidRow> {};

TEST_P(Utf8Invalid, EachBadByteBecomesOneReplacementCharacter) {
  const InvalidRow& row = GetParam();
  EXPECT_EQ(Utf8::Decode(row.bytes), row.decoded);
  EXPECT_EQ(Utf8::Length(row.bytes), row.decoded.size());
  // Holds even for the lone "\xC3", which decodes to one character. A length of 1 is therefore not
  // enough; the bytes must be well-formed too.
  EXPECT_FALSE(Utf8::IsSingleCodePoint(row.bytes));
  // Case mapping keeps the good letters and never emits ill-formed bytes.
  EXPECT_EQ(Utf8::ToUpper(row.bytes), Utf8::Encode(Utf8::ToUpper(row.decoded)));
}

// A truncated sequence is not folded into one replacement: the three bytes F0 9F A6 give three. In
// "a\x80z" the "z" ends the hex escape, which would otherwise take in further hex digits.
INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Invalid,
                         ::testing::Values(InvalidRow{"LoneContinuation", "a\x80z", U"a\uFFFDz"},
                                           InvalidRow{"TruncatedTwoByte", "\xC3", U"\uFFFD"},
                                           InvalidRow{"TruncatedFourByte", "\xF0\x9F\xA6", U"\uFFFD\uFFFD\uFFFD"},
                                           InvalidRow{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                                           InvalidRow{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                                           InvalidRow{"NotUtf8", "\xFF\xFE", U"\uFFFD\uFFFD"}),
                         [](const ::testing::TestParamInfo<InvalidRow>& paramInfo) {
                           return std::string(paramInfo.param.name);
                         });

TEST(Utf8, SingleCodePoints) {
  EXPECT_EQ(Utf8::ToLower(U'Ж'), U'ж');
  EXPECT_EQ(Utf8::ToUpper(U'é'), U'É');
  // One code point maps to one code point here, so the result is the capital letter and not "SS".
  EXPECT_EQ(Utf8::ToUpper(U'ß'), U'ẞ');
  EXPECT_EQ(Utf8::ToLower(U'ẞ'), U'ß');
  EXPECT_EQ(Utf8::ToUpper(U'7'), U'7');
  EXPECT_EQ(Utf8::Encode(U'🦉'), "🦉");
  EXPECT_EQ(Utf8::Encode(U'\u00E9'), "é");
}

TEST(Utf8, EncodeReplacesValuesThatAreNotScalarValues) {
  EXPECT_EQ(Utf8::Encode(static_cast<char32_t>(0xD800)), "\uFFFD");
  EXPECT_EQ(Utf8::Encode(static_cast<char32_t>(0x110000)), "\uFFFD");
  EXPECT_EQ(Utf8::Encode(std::u32string{U'a', static_cast<char32_t>(0xDFFF), U'b'}), "a\uFFFDb");
}

TEST(Utf8, IsSingleCodePoint) {
  // A real U+FFFD in the text is valid and counts as one code point, unlike a bad byte that merely
  // decodes to it.
  for (const char* yes : {"a", "é", "Ж", "🦉", "\uFFFD"}) EXPECT_TRUE(Utf8::IsSingleCodePoint(yes)) << yes;
  // "e" followed by a combining acute accent is two code points.
  for (const char* no : {"", "ab", "e\u0301", "🦉🦉"}) EXPECT_FALSE(Utf8::IsSingleCodePoint(no)) << no;
}

}  // namespace
}  // namespace engine
