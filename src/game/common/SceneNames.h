// Folder common, the lowest: the vocabulary every folder of the game may use (scene names, text forms, the shuffle,
// singletons). Folders include only their own and lower ones: common -> data -> services -> rewards -> puzzle ->
// screens -> scenes (tools/check_layers.py checks it).
//
// The names the game's scenes are loaded by. Low in the game so any screen
// may change scenes without knowing how a scene is built (game/scenes/).
#pragma once

namespace game {

inline constexpr const char* kPrivacyPolicyScene = "PrivacyPolicy";
inline constexpr const char* kLoaderScene = "Loader";
inline constexpr const char* kStartMenuScene = "StartMenu";
inline constexpr const char* kPuzzlesScene = "PuzzlesScene";
inline constexpr const char* kGameScene = "GameScene";

}  // namespace game
