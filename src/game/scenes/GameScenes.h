// Folder scenes, the top: how each scene is built from the folders below.
// Folders include only their own and lower ones: common -> data -> services ->
// rewards -> puzzle -> screens -> scenes (tools/check_layers.py checks it).
//
// Registers the game's scenes with the engine, in build-index order.
// Each scene builder creates its object tree, attaches the behaviours and
// sets their designer values from the game settings.
#pragma once

#include "game/common/SceneNames.h"

namespace engine {
class Engine;
}

namespace game {

void RegisterGameScenes(engine::Engine& engine);

}  // namespace game
