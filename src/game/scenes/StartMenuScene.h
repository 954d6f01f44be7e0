// The start menu scene: the data hub lives here (created with the first
// load, later copies destroy themselves).
#pragma once

namespace game {

void BuildStartMenuScene();

}  // namespace game
