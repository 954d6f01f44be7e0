// Which tile a letter typed on a keyboard takes. The same letter first;
// failing that, a plain letter also takes an accented one where the
// language treats the accent as a mark on a letter, not as a letter of its
// own:
//   english, francais: every accent folds ("e" takes "é", "c" takes "ç");
//   deutsch: ä, ö, ü and ß are letters of their own (typing "a" never takes
//     "ä"); other marks fold ("e" takes the "é" of "Café");
//   espanol: ñ is a letter of its own; the accents fold ("a" takes "á").
// An accented letter typed takes only itself.
#pragma once

#include <string_view>

namespace game {

// Whether a typed letter may take a tile showing `tile`, both compared
// without case; `exactOnly` asks for the same letter alone.
bool TypedLetterTakes(char32_t typed, char32_t tile, std::string_view language, bool exactOnly);

}  // namespace game
