/*
 * Converts colours between float components and HTML hex text, refusing malformed input.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Rounds to nearest: 0.5 becomes 127.5, then 128, written as 80.
int ToByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  // Checked up front, so the lambdas below never compute with -1.
  for (char c : text)
    if (HexDigit(c) < 0) return std::nullopt;
  auto pair = [&](size_t i) { return (HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f; };
  // Multiplying by 17 doubles the digit: 8 gives 136, the same as 88.
  auto single = [&](size_t i) { return (HexDigit(text[i]) * 17) / 255.0f; };
  switch (text.size()) {
    case 3:
      return Color{single(0), single(1), single(2), 1};
    case 6:
      return Color{pair(0), pair(2), pair(4), 1};
    case 8:
      return Color{pair(0), pair(2), pair(4), pair(6)};
    default:
      return std::nullopt;
  }
}

std::string Color::ToHtml() const {
  // Room for the hash, eight digits and the terminator.
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
  return buffer;
}

}  // namespace engine
