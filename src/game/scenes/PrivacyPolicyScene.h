// The consent scene the game opens on; it also holds the music manager.
#pragma once

namespace game {

void BuildPrivacyPolicyScene();

}  // namespace game
