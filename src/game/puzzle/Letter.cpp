/*
 * Reads a tile's letter and availability straight from its text element and button, with no cached
 * copy to keep in step.
 */
#include "game/puzzle/Letter.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

std::string Letter::Text() const {
  const engine::Text* text = textField.Get();
  return text ? text->text : std::string();
}

engine::Button* Letter::GetButton() const { return GetComponent<engine::Button>(); }

bool Letter::IsFree() const {
  const engine::Button* button = GetButton();
  return button && button->Interactable() && IsShown();
}

bool Letter::IsShown() const {
  const engine::Text* text = textField.Get();
  // Asks about the whole hierarchy, so an inactive parent also makes the tile not shown.
  return text && text->Owner()->ActiveInHierarchy();
}

}  // namespace game
