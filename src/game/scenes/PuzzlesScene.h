// The level grid scene of the current category, with the share panel for
// solved levels.
#pragma once

namespace game {

void BuildPuzzlesScene();

}  // namespace game
