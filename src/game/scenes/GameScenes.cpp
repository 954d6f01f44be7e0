#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/StartMenuScene.h"

namespace game {

void RegisterGameScenes(engine::Engine& engine) { engine.RegisterScene(kStartMenuScene, BuildStartMenuScene); }

}  // namespace game
