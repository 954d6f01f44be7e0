// The letters board of the puzzle screen: one tile per letter, in board
// order, each reporting its press; their entrance one after another; and
// the letters that hints revealed earlier in the level, put back locked
// from the free tiles that show them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Behaviour;
class Object;
class Trackable;
}  // namespace engine

namespace game {

struct LevelInfo;
class Letter;
class LetterField;

class TileBoard {
 public:
  using Template = std::function<engine::Object*(engine::Object* parent)>;
  using Fields = std::vector<engine::Ref<LetterField>>;
  using Letters = std::vector<engine::Ref<Letter>>;

  // Seconds between two tiles' entrances, and after the last one.
  static constexpr double tileInterval = 0.06;
  static constexpr double afterTiles = 0.4;

  // Makes a tile under `board` for each letter, showing it upper-cased;
  // a press goes to `pressed` for as long as `listener` lives. Then the
  // board sizes its grid for them.
  static Letters Create(engine::Object* board, const Template& tile, const std::vector<char32_t>& letters,
                        engine::Behaviour* listener, const std::function<void(Letter*)>& pressed);

  // The tiles come in one after another; then the saved hints come back:
  // the revealed letters (a sequence of `host`'s own) and the removed
  // decoys. `cells` is read after the entrances, as it is then.
  static engine::Sequence Deal(engine::Behaviour& host, const Fields& cells, Letters tiles,
                               std::shared_ptr<LevelInfo> data);

  // Puts back the letters revealed earlier in this level
  // (LevelManager::revealedLetterIndex), one per frame, locked, from the
  // first free tile showing each; a position without one is skipped.
  static engine::Sequence RestoreReveals(Fields fields, Letters letters, std::vector<char32_t>& remaining);
};

}  // namespace game
