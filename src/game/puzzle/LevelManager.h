// The state of the puzzle being played. For now only its two static
// events, which the data hub and the puzzle screen already meet on:
// OnDataSave carries a progress record that wants writing, OnLevelStart
// announces a laid-out level and its category's kind. The level state
// itself (a behaviour of the puzzle scene) arrives with the puzzle screen.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/data/GameType.h"
#include "game/data/LevelInfo.h"

namespace game {

class LevelManager {
 public:
  inline static engine::Event<std::shared_ptr<LevelInfo>> OnDataSave;
  inline static engine::Event<std::shared_ptr<LevelInfo>, GameType> OnLevelStart;

 private:
  // Both events start each run empty. Calling into LevelManager.cpp from
  // here makes every user link in that reset, even though the events
  // themselves need nothing from the source file.
  static bool RegisterRunReset();
  inline static const bool runResetRegistered_ = RegisterRunReset();
};

}  // namespace game
