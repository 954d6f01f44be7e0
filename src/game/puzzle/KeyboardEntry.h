// Play on a keyboard: a typed letter presses the first free tile showing
// it (or one the language lets it stand for), Backspace takes the letter
// placed last back, and the space bar shows the riddle whole. Typing a
// word over cells a hint already filled passes over them.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace game {

class Letter;
class LetterField;

class KeyboardEntry {
 public:
  using Fields = std::vector<engine::Ref<LetterField>>;
  using Letters = std::vector<engine::Ref<Letter>>;

  // The keys of this frame: Backspace, then the letters typed.
  void Read(const Fields& cells, const Letters& tiles);
  // Presses the first free tile showing the letter.
  void TypeLetter(char32_t letter, const Fields& cells, const Letters& tiles);
  // Gives back the letter placed last.
  static void TakeBackLetter(const Fields& cells);

 private:
  // How many of the filled cells before `typedAt_` (the first empty cell
  // then) were typed over.
  int typedOver_ = 0;
  int typedAt_ = -1;
};

}  // namespace game
