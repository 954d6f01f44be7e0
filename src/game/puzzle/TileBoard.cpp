/*
 * Fills the letters board with tiles, brings them in one at a time and then restores what hints
 * had already done to the level. The tiles from Create go to Deal, which lets the entrances finish
 * before it starts RestoreReveals on the host and removes the decoys. The answer, the saved
 * positions and the letters still to be found come from LevelManager's static state, so a puzzle
 * must be set there first.
 */
#include "game/puzzle/TileBoard.h"

#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Clips.h"
#include "game/data/LevelInfo.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LettersBoard.h"
#include "game/puzzle/LevelManager.h"

namespace game {

// The result can be shorter than `letters`: a template that gives no object, or one without a
// Letter, is passed over, so a tile's index need not match its letter's.
TileBoard::Letters TileBoard::Create(engine::Object* board, const Template& tile, const std::vector<char32_t>& letters,
                                     engine::Behaviour* listener, const std::function<void(Letter*)>& pressed) {
  Letters tiles;
  if (!board || !tile) return tiles;
  for (char32_t character : letters) {
    engine::Object* object = engine::Object::Instantiate(tile, board);
    Letter* made = object ? object->GetComponent<Letter>() : nullptr;
    if (!made) continue;
    made->textField->text = engine::Utf8::Encode(engine::Utf8::ToUpper(character));
    (listener ? listener : made)->Keep(made->Clicked.Subscribe(pressed));
    tiles.emplace_back(made);
  }
  if (auto* sizing = board->GetComponent<LettersBoard>()) sizing->Fit();
  return tiles;
}

// `host` and `cells` are references kept across the waits, so both must outlive the sequence.
engine::Sequence TileBoard::Deal(engine::Behaviour& host, const Fields& cells, Letters tiles,
                                 std::shared_ptr<LevelInfo> data) {
  for (const auto& ref : tiles) {
    if (Letter* tile = ref.Get()) {
      // The tile's face and letter start switched off: this is its entrance.
      if (auto* image = tile->Owner()->GetComponentInChildren<engine::Image>(true)) image->Owner()->SetActive(true);
      if (auto* text = tile->Owner()->GetComponentInChildren<engine::Text>(true)) text->Owner()->SetActive(true);
      clips::Play(tile->Owner(), "FadeIn");
    }
    // Ten tiles take at least 10 * 0.06 + 0.4 = 1 second before a hint comes back; a tile
    // destroyed meanwhile still costs its interval.
    co_await engine::WaitForSeconds{tileInterval};
  }
  co_await engine::WaitForSeconds{afterTiles};
  if (data && data->revealedLettersIndex) {
    try {
      host.Keep(host.StartSequence(RestoreReveals(cells, tiles, LevelManager::rightAnswerList)));
    } catch (const std::exception&) {
      engine::Log::Error("an error occured");
    }
  }
  if (data && data->isLettersRemoved) LetterEntry::RemoveWrongLetters(cells, tiles, LevelManager::rightAnswerList);
}

engine::Sequence TileBoard::RestoreReveals(Fields fields, Letters letters, std::vector<char32_t>& remaining) {
  // Walks a copy, so changes to the static list between frames do not disturb the loop.
  std::vector<int> work = LevelManager::revealedLetterIndex;
  const std::u32string answer = engine::Utf8::Decode(LevelManager::rightAnswerNoSpaces);
  while (!work.empty()) {
    const int p = work.front();
    work.erase(work.begin());
    // Positions count cells without spaces: in "ice cream", 3 is the c of "cream".
    if (p < 0 || static_cast<size_t>(p) >= answer.size() || static_cast<size_t>(p) >= fields.size()) continue;
    LetterField* cell = fields[static_cast<size_t>(p)].Get();
    // A position saved twice already holds its letter.
    if (!cell || !cell->isEmpty) continue;
    Letter* tile = LetterEntry::FreeTileWith(letters, answer[static_cast<size_t>(p)]);
    // No free tile shows the letter: skip the position rather than wait for one.
    if (!tile) continue;
    LetterEntry::LockIn(fields, static_cast<size_t>(p), tile, remaining);
    co_await engine::WaitForFrame{};
  }
}

}  // namespace game
