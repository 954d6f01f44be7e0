/*
 * Pairs each scene name with the function that builds it; the calls run in build-index order, so a
 * scene added in the middle shifts the index of those after it.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoaderScene.h"
#include "game/scenes/PrivacyPolicyScene.h"
#include "game/scenes/PuzzlesScene.h"
#include "game/scenes/StartMenuScene.h"

namespace game {

void RegisterGameScenes(engine::Engine& engine) {
  engine.RegisterScene(kPrivacyPolicyScene, BuildPrivacyPolicyScene);
  engine.RegisterScene(kLoaderScene, BuildLoaderScene);
  engine.RegisterScene(kStartMenuScene, BuildStartMenuScene);
  engine.RegisterScene(kPuzzlesScene, BuildPuzzlesScene);
  engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace game
