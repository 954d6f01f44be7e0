#include "game/puzzle/KeyboardEntry.h"

#include <string>

#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/data/ContentFiles.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/TypeWriterEffect.h"
#include "game/puzzle/TypedLetters.h"

namespace game {

void KeyboardEntry::Read(const Fields& cells, const Letters& tiles) {
  if (engine::Input::UseKeyDown("Backspace")) TakeBackLetter(cells);
  const std::string& typed = engine::Input::TextTyped();
  if (!typed.empty())
    for (char32_t letter : engine::Utf8::Decode(typed)) TypeLetter(letter, cells, tiles);
}

void KeyboardEntry::TypeLetter(char32_t letter, const Fields& cells, const Letters& tiles) {
  // The space bar is no letter of an answer: it shows the riddle whole.
  if (letter == U' ') {
    if (TypeWriterEffect* typer = TypeWriterEffect::instance.Get()) typer->ShowAll();
    return;
  }
  const std::string language = content::ChosenLanguage();
  // A letter that matches the next cell a hint already filled is that
  // cell's, typed over, rather than one more tile for the next empty cell.
  int firstEmpty = -1;
  for (size_t i = 0; i < cells.size() && firstEmpty < 0; ++i)
    if (const LetterField* cell = cells[i].Get(); cell && cell->isEmpty) firstEmpty = static_cast<int>(i);
  if (firstEmpty != typedAt_) {
    typedAt_ = firstEmpty;
    typedOver_ = 0;
  }
  int filledRun = firstEmpty < 0 ? 0 : firstEmpty;
  while (filledRun > 0) {
    const LetterField* before = cells[static_cast<size_t>(filledRun - 1)].Get();
    if (!before || !before->isLocked) break;
    --filledRun;
  }
  if (const int next = filledRun + typedOver_; firstEmpty >= 0 && next < firstEmpty) {
    const LetterField* cell = cells[static_cast<size_t>(next)].Get();
    const std::u32string shown = cell ? engine::Utf8::Decode(cell->text->text) : std::u32string();
    if (shown.size() == 1 && TypedLetterTakes(letter, shown[0], language, false)) {
      ++typedOver_;
      return;
    }
  }
  // The same letter first, then one the language lets it stand for.
  for (bool exactOnly : {true, false})
    for (const auto& ref : tiles) {
      Letter* tile = ref.Get();
      if (!tile || !tile->IsFree()) continue;
      const std::u32string shown = engine::Utf8::Decode(tile->Text());
      if (shown.size() == 1 && TypedLetterTakes(letter, shown[0], language, exactOnly)) {
        tile->GetButton()->Press();
        return;
      }
    }
}

void KeyboardEntry::TakeBackLetter(const Fields& cells) {
  for (const auto& ref : cells)
    if (const LetterField* cell = ref.Get(); cell && cell->isLast && cell->letterReference) {
      LetterEntry::ClearField(cells);
      return;
    }
  // No cell is marked last (its letter went back already): take the
  // rightmost letter the player placed.
  for (auto it = cells.rbegin(); it != cells.rend(); ++it)
    if (LetterField* cell = it->Get(); cell && cell->letterReference && !cell->isLocked) {
      LetterEntry::Clear(cell);
      return;
    }
}

}  // namespace game
