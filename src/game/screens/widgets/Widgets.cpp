/*
 * Assembles UI objects from engine elements and styles them from the theme. The larger builders
 * stand on the smaller ones: both button builders start from Panel, adjust the Image it made, add
 * a Button, put a Label or Picture inside and finish with AddPressedLook. Palette colours are read
 * while an object is being built and stored in it as plain values, so nothing here recolours
 * existing objects when the player switches between light and dark.
 */
#include "game/screens/widgets/Widgets.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/common/Ink.h"
#include "game/screens/widgets/AutoResizePanel.h"
#include "game/screens/widgets/ButtonAnim.h"
#include "game/screens/widgets/ButtonClick.h"
#include "game/screens/widgets/Theme.h"

namespace game::widgets {

engine::RectTransform* Rect(engine::Object* object) { return engine::UI::RectOf(object); }

// When the popup is its own content, its Image is the panel's face and must not spread over the
// letterbox. Only with a separate card is the popup's Image the dimming layer.
engine::PopupTransition* PopupMotion(engine::Object* popup, engine::Object* content, float closedScale) {
  // A dimmed popup dims the paper beside the play area on a tablet too.
  if (content != popup)
    if (auto* dim = popup->GetComponent<engine::Image>()) dim->coversLetterbox = true;
  auto* transition = popup->AddComponent<engine::PopupTransition>();
  transition->duration = theme::kPopupTime;
  transition->closedScale = closedScale;
  transition->content = engine::Ref<engine::Object>(content);
  return transition;
}

engine::Object* Canvas(const std::string& name, engine::Color background, int sortingOrder) {
  engine::Object* canvas = engine::UI::CreateCanvas(name, sortingOrder);
  if (auto* scaler = canvas->GetComponent<engine::CanvasScaler>()) {
    // Beside the play area the paper goes on, a shade deeper.
    scaler->letterboxColor = theme::Colors().letterbox;
    scaler->letterboxSprite = "Backgrounds/paper";
  }
  engine::Object* backdrop = engine::UI::CreateElement("Background", canvas);
  Rect(backdrop)->Stretch();
  auto* image = backdrop->AddComponent<engine::Image>();
  image->color = background;
  // The backdrop fills the canvas and only paints; as a raycast target it could catch presses that
  // nothing on it handles.
  image->raycastTarget = false;
  return canvas;
}

engine::Object* SafeArea(engine::Object* canvas) {
  engine::Object* area = engine::UI::CreateElement("SafeArea", canvas);
  Rect(area)->Stretch();
  area->AddComponent<AutoResizePanel>();
  return area;
}

engine::Object* Panel(engine::Object* parent, const std::string& name, engine::Color color, float radius,
                      float shadow) {
  engine::Image* image = engine::UI::CreateImage(name, parent, color, radius);
  image->shadow = shadow;
  return image->Owner();
}

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, int size,
                    engine::FontWeight weight, engine::Color color, engine::TextAnchor alignment) {
  engine::Text* label = engine::UI::CreateText(name, parent, text, size, weight, color);
  label->alignment = alignment;
  return label;
}

engine::Object* Picture(engine::Object* parent, const std::string& name, const std::string& sprite, engine::Vec2 size) {
  return engine::UI::CreatePicture(name, parent, sprite, size)->Owner();
}

// The state name has to match the parameter ButtonAnim sets, or presses change nothing. ButtonAnim
// clears that parameter when enabled and skips it if no Animator is found, so the Animator and
// both its states go on first. ButtonClick needs a Button on the same object.
void AddPressedLook(engine::Object* object, float pressedScale, Click click) {
  auto* animator = object->AddComponent<engine::Animator>();
  animator->AddScaleState("isPressed", true, {pressedScale, pressedScale, 1}, 0.08);
  animator->AddScaleState("isPressed", false, {1, 1, 1}, 0.08);
  object->AddComponent<ButtonAnim>();
  if (click == Click::Sound) object->AddComponent<ButtonClick>();
}

engine::Button* TextButton(engine::Object* parent, const std::string& name, const std::string& label, ButtonStyle style,
                           Click click) {
  // These are the Primary values; the branches below replace them for the other two styles.
  engine::Color fill = theme::kMint;
  engine::Color textInk = ink::On(fill);
  float shadow = theme::kShadow * 0.6f;
  if (style == ButtonStyle::Secondary) {
    fill = theme::Colors().chip;
    textInk = theme::Colors().ink;
  } else if (style == ButtonStyle::Quiet) {
    fill = {0, 0, 0, 0};
    textInk = theme::Colors().inkSoft;
    shadow = 0;
  }
  engine::Object* object = Panel(parent, name, fill, theme::kButtonRadius, shadow);
  Rect(object)->SetSize({640, theme::kButtonHeight});
  if (style == ButtonStyle::Secondary) {
    auto* image = object->GetComponent<engine::Image>();
    // In the light palette chip and card are both pure white, so the outline is what sets this
    // button off from a card.
    image->outlineColor = theme::kMint;
    image->outlineWidth = 5;
  }
  auto* button = object->AddComponent<engine::Button>();
  engine::Text* text = Label(object, "Text", label, theme::kButtonSize, engine::FontWeight::Bold, textInk);
  // One line on a button: a longer word in another language shrinks it.
  text->wrap = false;
  text->bestFit = true;
  // Integer arithmetic from left to right: 50 * 3 = 150, then / 5 = 30. With 3 / 5 worked out
  // first the minimum would be 0.
  text->minSize = theme::kButtonSize * 3 / 5;
  Rect(text->Owner())->Stretch(24, 0, 24, 0);
  AddPressedLook(object, 0.95f, click);
  return button;
}

engine::Button* IconButton(engine::Object* parent, const std::string& name, const std::string& sprite, float size,
                           engine::Color background, Click click) {
  // A radius of half the side makes the square a circle: size 100 gives radius 50 and, below, an
  // icon 60 wide.
  engine::Object* object = Panel(parent, name, background, size / 2, theme::kShadow * 0.5f);
  Rect(object)->SetSize({size, size});
  auto* button = object->AddComponent<engine::Button>();
  // The button may be drawn smaller than a finger needs, so the touch area gets its own minimum.
  object->GetComponent<engine::Image>()->minTouchSize = theme::kTouchTarget;
  engine::Object* icon = Picture(object, "Icon", sprite, {size * 0.6f, size * 0.6f});
  Rect(icon)->Place({0.5f, 0.5f}, {0, 0}, {size * 0.6f, size * 0.6f});
  AddPressedLook(object, 0.95f, click);
  return button;
}

}  // namespace game::widgets
