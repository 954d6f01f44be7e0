// What the puzzle being played shares with the rest of the game: its
// events, its hint prices and whether a puzzle screen is open. It lives
// this low so the hub can listen without knowing the puzzle screen;
// LevelManager gives these their names there.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "game/data/GameType.h"
#include "game/data/LevelInfo.h"

namespace game {

class LevelManager;  // the puzzle's level state raises both events

struct LevelState {
  inline static std::vector<int> hintsCost;  // six prices by hint index; 3 to 5 are 0
  inline static engine::Signal<LevelManager, std::shared_ptr<LevelInfo>> OnDataSave;
  inline static engine::Signal<LevelManager, std::shared_ptr<LevelInfo>, GameType> OnLevelStart;

  // Puzzle screens active now (0 or 1): the hub leaves their saving to them.
  // A puzzle screen counts from its enabling to its disabling.
  static void PuzzleOpened() { ++openPuzzles_; }
  static void PuzzleClosed() { --openPuzzles_; }
  static bool PuzzleOpen() { return openPuzzles_ > 0; }

  // As at launch, for a new run.
  static void Reset() {
    hintsCost.clear();
    openPuzzles_ = 0;
  }

 private:
  inline static int openPuzzles_ = 0;
};

}  // namespace game
