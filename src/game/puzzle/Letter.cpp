/*
 * Judges whether a tile can be taken from live state, its button being interactable and its text
 * object being active, so no separate flag has to be kept in step.
 */
#include "game/puzzle/Letter.h"

#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void Letter::Awake() { ENGINE_CHECK_WIRED(textField); }

std::string Letter::Text() const { return textField->text; }

engine::Button* Letter::GetButton() const { return GetComponent<engine::Button>(); }

bool Letter::IsFree() const {
  const engine::Button* button = GetButton();
  return button && button->Interactable() && IsShown();
}

bool Letter::IsShown() const { return textField->Owner()->ActiveInHierarchy(); }

}  // namespace game
