// The share panel of the level grid, built hidden under the given canvas.
#pragma once

namespace engine {
class Object;
}

namespace game {

class SharePanel;

SharePanel* BuildSharePanel(engine::Object* canvas);

}  // namespace game
