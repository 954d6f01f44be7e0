#include "engine/ui/Button.h"

#include "engine/core/Object.h"

namespace engine {

void ButtonClickedEvent::Invoke() const {
  // Copies: a listener may rewire the button while it runs.
  auto persistent = persistent_;
  auto runtime = runtime_;
  for (auto& listener : persistent) listener();
  for (auto& listener : runtime) listener();
}

void Button::Press() {
  if (!interactable_ || !Owner() || !Owner()->ActiveInHierarchy()) return;
  onClick.Invoke();
}

}  // namespace engine
