// UTF-8 helpers for game text. Letters are code points (char32_t), never
// bytes: words are decoded once into std::u32string, compared and
// case-mapped per code point, and encoded back for display and files.
// Case mapping is utf8proc's one-to-one mapping per code point (so "ß"
// upper-cases to the capital "ẞ", never to "SS").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static constexpr char32_t ReplacementCharacter = U'\uFFFD';

  // Prefix test ignoring ASCII case (URL schemes and the like).
  static bool StartsWithAsciiNoCase(std::string_view text, std::string_view lowerPrefix);

  // Every byte that is not part of a well-formed sequence becomes U+FFFD.
  static std::u32string Decode(std::string_view text);

  // Code points that are not valid scalar values (surrogates, > U+10FFFF)
  // are written as U+FFFD so the result is always valid UTF-8.
  static std::string Encode(std::u32string_view text);
  static std::string Encode(char32_t codePoint);

  // Number of code points, counting each invalid byte as one (as Decode does).
  static std::size_t Length(std::string_view text);

  static char32_t ToLower(char32_t codePoint);
  static char32_t ToUpper(char32_t codePoint);
  // Letters with a case of their own (Unicode categories Ll and Lu).
  static bool IsLower(char32_t codePoint);
  static bool IsUpper(char32_t codePoint);
  // String forms map every code point; ill-formed bytes come out as U+FFFD.
  static std::string ToLower(std::string_view text);
  static std::string ToUpper(std::string_view text);
  static std::u32string ToLower(std::u32string_view text);
  static std::u32string ToUpper(std::u32string_view text);

  // The letter without its marks ("é" -> "e", "ñ" -> "n", "Å" -> "A"): the
  // first code point of its canonical decomposition. Letters that do not
  // decompose ("ß", "ø", "ж") are their own base.
  static char32_t BaseLetter(char32_t codePoint);

  // True when the text is exactly one well-formed code point.
  static bool IsSingleCodePoint(std::string_view text);
};

}  // namespace engine
