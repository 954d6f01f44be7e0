#include "game/puzzle/TypedLetters.h"

#include "engine/core/Utf8.h"

namespace game {
namespace {

// Letters a language's alphabet has of its own, in lower case.
std::u32string_view OwnLetters(std::string_view language) {
  if (language == "deutsch") return U"äöüß";
  if (language == "espanol") return U"ñ";
  return U"";
}

}  // namespace

bool TypedLetterTakes(char32_t typed, char32_t tile, std::string_view language, bool exactOnly) {
  typed = engine::Utf8::ToLower(typed);
  tile = engine::Utf8::ToLower(tile);
  if (typed == tile) return true;
  if (exactOnly || engine::Utf8::BaseLetter(typed) != typed) return false;
  if (OwnLetters(language).find(tile) != std::u32string_view::npos) return false;
  return engine::Utf8::BaseLetter(tile) == typed;
}

}  // namespace game
