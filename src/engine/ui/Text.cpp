#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr int maxTagSize = 1000;

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  return true;
}

// "<size=N>" at `at`: the size and the tag's length. Anything else (no
// digits, zero, a missing ">") is not a tag and stays in the text.
std::optional<std::pair<int, size_t>> OpeningTag(std::string_view text, size_t at) {
  constexpr std::string_view prefix = "<size=";
  if (!StartsWithNoCase(text, at, prefix)) return std::nullopt;
  size_t i = at + prefix.size();
  int value = 0;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (value <= maxTagSize) value = value * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0 || i >= text.size() || text[i] != '>' || value <= 0) return std::nullopt;
  return std::make_pair(std::min(value, maxTagSize), i + 1 - at);
}

}  // namespace

std::vector<TextRun> Text::Runs() const {
  std::vector<TextRun> runs;
  if (text.empty()) return runs;
  if (!richText) {
    runs.push_back({text, fontSize});
    return runs;
  }
  constexpr std::string_view closing = "</size>";
  std::vector<int> open;  // sizes of the tags still open, innermost last
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    const int size = open.empty() ? fontSize : open.back();
    if (!runs.empty() && runs.back().fontSize == size)
      runs.back().text += pending;
    else
      runs.push_back({pending, size});
    pending.clear();
  };
  const std::string_view source = text;
  size_t i = 0;
  while (i < source.size()) {
    if (source[i] == '<') {
      if (auto tag = OpeningTag(source, i)) {
        flush();
        open.push_back(tag->first);
        i += tag->second;
        continue;
      }
      // A closing tag with nothing open is just text.
      if (!open.empty() && StartsWithNoCase(source, i, closing)) {
        flush();
        open.pop_back();
        i += closing.size();
        continue;
      }
    }
    pending += source[i++];
  }
  // Tags left open run to the end of the text.
  flush();
  return runs;
}

std::string Text::PlainText() const {
  std::string plain;
  for (const TextRun& run : Runs()) plain += run.text;
  return plain;
}

int Text::CharacterCount() const { return static_cast<int>(Utf8::Length(PlainText())); }

std::string Text::VisibleText() const {
  std::string plain = PlainText();
  if (visibleCharacters < 0) return plain;
  const std::u32string letters = Utf8::Decode(plain);
  if (static_cast<size_t>(visibleCharacters) >= letters.size()) return plain;
  return Utf8::Encode(std::u32string_view(letters).substr(0, static_cast<size_t>(visibleCharacters)));
}

}  // namespace engine
