// Where a line of text may end, by the Unicode line breaking rules
// (hyphens, slashes, no-break spaces, punctuation that must not start a
// line), as ICU's line break iterator finds them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sdl {

enum class LineBreak : std::uint8_t {
  None,      // the text must go on on the same line
  Allowed,   // a line may start here
  Required,  // a line must start here (a line or paragraph separator)
};

// One entry per code point: whether a line may start before text[i].
// Entry 0 is always None. Should ICU be unusable, breaks fall after spaces.
std::vector<LineBreak> FindLineBreaks(std::u32string_view text);

}  // namespace sdl
