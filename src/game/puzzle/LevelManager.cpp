#include "game/puzzle/LevelManager.h"

#include "engine/core/RunState.h"

namespace game {

// Subscribers of one run must not hear the next run's events.
bool LevelManager::RegisterRunReset() {
  return engine::RunState::OnNewRun([] {
    OnDataSave.Clear();
    OnLevelStart.Clear();
  });
}

}  // namespace game
