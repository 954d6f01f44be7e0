// The player's side of the puzzle screen, as static operations on the
// screen's tiles and answer cells: a pressed tile's letter goes into the
// first empty cell, a full row of cells is judged, and letters go back to
// the board one by one, all at once, or the last one placed. The hints use
// the same operations to place letters and to take decoys out of play.
//
// The verdict handler gets true for a right answer; on the puzzle screen it
// is UIManager::CheckResult.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class Letter;
class LetterField;

class LetterEntry {
 public:
  using Verdict = std::function<void(bool isCorrect)>;
  using Fields = std::vector<engine::Ref<LetterField>>;
  using Letters = std::vector<engine::Ref<Letter>>;

  // Puts the tile's letter into the first empty cell and judges the answer
  // when that filled the row. A tap with no empty cell places nothing.
  static void LetterClick(Letter* letter, const Fields& list, const Verdict& checkResult);
  // Gives a verdict only when every cell holds a letter.
  static void CheckAnswer(const Fields& fields, const Verdict& checkResult);
  // Gives the cell's letter back to the board; a locked cell shakes and refuses.
  static void Clear(LetterField* item);
  // Gives back every letter the player placed.
  static void ClearAll(const Fields& list);
  // Gives back the letter placed last and marks the cell before it as last.
  static void ClearField(const Fields& list);
  // Takes a button out of play, faded and half transparent, and back.
  static void DisableButton(engine::Button* button);
  static void EnableButton(engine::Button* button);
  // Returns the placed letters, then takes most free decoy tiles out of
  // play: every tile still needed for an unlocked cell stays, and of the
  // others at most a few (fewer the more letters remain) stay at random.
  static void RemoveWrongLetters(const Fields& fields, const Letters& letters,
                                 const std::vector<char32_t>& rightLetters);
  // Fills one random empty cell with its letter from the first free tile
  // showing it and locks it, then judges the answer. The position is
  // recorded in LevelManager::revealedLetterIndex even when no free tile
  // shows the letter, so a later start of the level can reveal it. True
  // when a letter was placed; only then does onRevealSucess run.
  static bool RevealLetter(const Fields& fields, const Letters& letters, std::vector<char32_t>& rightLetters,
                           const Verdict& checkResult, const std::function<void()>& onRevealSucess = {});

  // The first tile still free to tap that shows `letter` (in either case), or null.
  static Letter* FreeTileWith(const Letters& letters, char32_t letter);
  // Puts the tile's letter into cell `position` for good (locked), takes it
  // off the letters still to find and takes the tile out of play.
  static void LockIn(const Fields& fields, size_t position, Letter* tile, std::vector<char32_t>& rightLetters);

  // Seconds and world units of a locked cell's refusal shake.
  static constexpr double refuseShakeTime = 0.1;
  static constexpr float refuseShakeAmount = 0.1f;
};

}  // namespace game
