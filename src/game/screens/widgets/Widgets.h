// Builders for the design system's pieces: canvases, rounded panels,
// labels, pictures and buttons with the pressed look and click sound.
// Each returns the new object; callers place it with its RectTransform.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Object;
class PopupTransition;
class RectTransform;
}  // namespace engine

namespace game::widgets {

enum class ButtonStyle { Primary, Secondary, Quiet };
// Whether the button clicks by itself; handlers that play their own sound
// (every game rule that answers a press with one) want Silent.
enum class Click { Sound, Silent };

// A screen-filling canvas with a plain background colour.
engine::Object* Canvas(const std::string& name, engine::Color background, int sortingOrder = 0);
// A child covering the safe area; screens put their content inside it.
engine::Object* SafeArea(engine::Object* canvas);

engine::Object* Panel(engine::Object* parent, const std::string& name, engine::Color color, float radius, float shadow);
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, int size,
                    engine::FontWeight weight, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Object* Picture(engine::Object* parent, const std::string& name, const std::string& sprite, engine::Vec2 size);
// A rounded button with a label, the pressed animation and the click sound.
engine::Button* TextButton(engine::Object* parent, const std::string& name, const std::string& label, ButtonStyle style,
                           Click click = Click::Sound);
// A round or square button showing a picture.
engine::Button* IconButton(engine::Object* parent, const std::string& name, const std::string& sprite, float size,
                           engine::Color background, Click click = Click::Sound);

// The shrink while a finger holds the object down, as on every button.
void AddPressedLook(engine::Object* object, float pressedScale, Click click);

// Every popup and panel opens and closes the same way: the whole fades
// while `content` (its card, or the panel itself) grows in or shrinks away.
// Close it with engine::PopupTransition::Close.
engine::PopupTransition* PopupMotion(engine::Object* popup, engine::Object* content, float closedScale = 0.9f);

engine::RectTransform* Rect(engine::Object* object);

}  // namespace game::widgets
