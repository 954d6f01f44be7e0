/*
 * Takes the keyboard when enabled, polls Escape each update, and gives the keyboard back when
 * disabled or destroyed.
 */
#include "engine/ui/ModalKeys.h"

#include "engine/ui/Input.h"

namespace engine {

void ModalKeys::OnEnable() { Input::HoldKeyboard(this); }

void ModalKeys::OnDisable() { Input::ReleaseKeyboard(this); }

void ModalKeys::OnDestroy() { Input::ReleaseKeyboard(this); }

void ModalKeys::Update() {
  // Escape is used up even when onBack is empty.
  if (Input::UseKeyDownAs(this, "Escape") && onBack) onBack();
}

}  // namespace engine
