// The loading scene: refreshes the content file, then opens the start menu.
#pragma once

namespace game {

void BuildLoaderScene();

}  // namespace game
