/*
 * Converts between UTF-8 and code points, and maps or classifies letters through utf8proc.
 * Decoding goes through Next, which consumes one code point or one bad byte, and encoding goes
 * through Append, which substitutes U+FFFD for what cannot be encoded. The string forms of the
 * case functions run the single-letter forms through MapEach. There is no shared state, so calls
 * are independent of each other.
 */
#include "engine/core/Utf8.h"

#include <utf8proc.h>

namespace engine {
namespace {

// Reads one code point at the start of text. Returns the bytes consumed
// (at least 1) and sets valid to false for an ill-formed byte.
std::size_t Next(std::string_view text, char32_t& codePoint, bool& valid) {
  utf8proc_int32_t value = -1;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const utf8proc_ssize_t used = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size()), &value);
  // utf8proc_iterate reports an ill-formed sequence with a negative result. Consuming exactly one
  // byte then keeps the callers' loops moving and lets decoding pick up again at the very next
  // byte.
  if (used <= 0 || value < 0) {
    codePoint = Utf8::ReplacementCharacter;
    valid = false;
    return 1;
  }
  codePoint = static_cast<char32_t>(value);
  valid = true;
  return static_cast<std::size_t>(used);
}

void Append(std::string& out, char32_t codePoint) {
  auto value = static_cast<utf8proc_int32_t>(codePoint);
  // After this check the value is encodable, so it takes one to four bytes and fits the buffer.
  if (codePoint > 0x10FFFF || !utf8proc_codepoint_valid(value)) value = Utf8::ReplacementCharacter;
  utf8proc_uint8_t buffer[4];
  const utf8proc_ssize_t size = utf8proc_encode_char(value, buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
}

template <typename Map>
std::u32string MapEach(std::u32string_view text, Map map) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) out.push_back(map(c));
  return out;
}

template <typename Map>
std::string MapEach(std::string_view text, Map map) {
  std::string out;
  // Only a starting size: a mapped letter may need a different number of bytes, and a bad byte
  // grows to the three bytes of U+FFFD.
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t c = 0;
    bool valid = false;
    text.remove_prefix(Next(text, c, valid));
    Append(out, map(c));
  }
  return out;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  // The byte count is an upper bound, since each code point uses at least one byte.
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t c = 0;
    bool valid = false;
    text.remove_prefix(Next(text, c, valid));
    out.push_back(c);
  }
  return out;
}

std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Append(out, c);
  return out;
}

std::string Utf8::Encode(char32_t codePoint) {
  std::string out;
  Append(out, codePoint);
  return out;
}

std::size_t Utf8::Length(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    char32_t c = 0;
    bool valid = false;
    text.remove_prefix(Next(text, c, valid));
    ++count;
  }
  return count;
}

char32_t Utf8::ToLower(char32_t codePoint) {
  // Values beyond Unicode come back unchanged, before the cast to a signed type could turn them
  // negative.
  if (codePoint > 0x10FFFF) return codePoint;
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(codePoint)));
}

char32_t Utf8::ToUpper(char32_t codePoint) {
  if (codePoint > 0x10FFFF) return codePoint;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codePoint)));
}

char32_t Utf8::BaseLetter(char32_t codePoint) {
  const auto value = static_cast<utf8proc_int32_t>(codePoint);
  if (codePoint > 0x10FFFF || !utf8proc_codepoint_valid(value)) return codePoint;
  utf8proc_int32_t parts[8];
  int boundClass = 0;
  // Without the compatibility flag only canonical decompositions are followed: "é" gives e and
  // U+0301, so e is returned, while the ligature "ﬁ" stays whole.
  const utf8proc_ssize_t count = utf8proc_decompose_char(value, parts, 8, UTF8PROC_DECOMPOSE, &boundClass);
  return count > 0 ? static_cast<char32_t>(parts[0]) : codePoint;
}

bool Utf8::IsLower(char32_t codePoint) {
  // Titlecase letters such as "ǅ" have category Lt, so they are neither lower nor upper.
  return codePoint <= 0x10FFFF && utf8proc_category(static_cast<utf8proc_int32_t>(codePoint)) == UTF8PROC_CATEGORY_LL;
}

bool Utf8::IsUpper(char32_t codePoint) {
  return codePoint <= 0x10FFFF && utf8proc_category(static_cast<utf8proc_int32_t>(codePoint)) == UTF8PROC_CATEGORY_LU;
}

std::string Utf8::ToLower(std::string_view text) {
  // The lambda picks the char32_t overload; the bare overloaded name could not be deduced as a
  // template argument.
  return MapEach(text, [](char32_t c) { return ToLower(c); });
}

std::string Utf8::ToUpper(std::string_view text) {
  return MapEach(text, [](char32_t c) { return ToUpper(c); });
}

std::u32string Utf8::ToLower(std::u32string_view text) {
  return MapEach(text, [](char32_t c) { return ToLower(c); });
}

std::u32string Utf8::ToUpper(std::u32string_view text) {
  return MapEach(text, [](char32_t c) { return ToUpper(c); });
}

bool Utf8::IsSingleCodePoint(std::string_view text) {
  if (text.empty()) return false;
  char32_t c = 0;
  bool valid = false;
  const std::size_t used = Next(text, c, valid);
  // Testing valid rather than the code point lets a properly encoded U+FFFD pass while a stray
  // byte fails. An e followed by a combining accent is two code points and fails too.
  return valid && used == text.size();
}

bool Utf8::StartsWithAsciiNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

}  // namespace engine
