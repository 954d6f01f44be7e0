#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ButtonClickedEvent::Invoke() const {
  // Copies: a listener may rewire the button while it runs.
  auto persistent = persistent_;
  auto runtime = runtime_;
  for (auto& listener : persistent) listener();
  for (auto& listener : runtime) listener();
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(Owner()); }

void Button::Press() {
  if (!IsInteractable() || !Owner() || !Owner()->ActiveInHierarchy()) return;
  onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent& /*event*/) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEvent& /*event*/) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent& /*event*/) { Press(); }

}  // namespace engine
