// Registers the game's scenes with the engine, in build-index order.
// Each scene builder creates its object tree, attaches the behaviours and
// sets their designer values from the game settings.
#pragma once

namespace engine {
class Engine;
}

namespace game {

void RegisterGameScenes(engine::Engine& engine);

// Scene names as the game loads them.
inline constexpr const char* kPrivacyPolicyScene = "PrivacyPolicy";
inline constexpr const char* kLoaderScene = "Loader";
inline constexpr const char* kStartMenuScene = "StartMenu";
inline constexpr const char* kPuzzlesScene = "PuzzlesScene";
inline constexpr const char* kGameScene = "GameScene";

}  // namespace game
