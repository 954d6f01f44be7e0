// Pieces the menu scenes share: buttons whose handlers play their own
// sound (so a press clicks once), the coin chip and a screen header.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game::menu {

// A rounded button with the pressed look and a "Text" child, no click sound.
engine::Button* QuietTextButton(engine::Object* parent, const std::string& name, const std::string& label,
                                engine::Color fill, engine::Color ink, engine::Vec2 size);
// The white coin chip at the top right; its text carries the tag "coinText".
engine::Text* CoinChip(engine::Object* parent);

}  // namespace game::menu
