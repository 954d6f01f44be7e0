#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ButtonClickedEvent::Invoke() const {
  // Copies: a listener may rewire the button while it runs. An owner
  // destroyed by an earlier listener silences its own at once.
  auto persistent = persistent_;
  auto runtime = runtime_;
  for (auto& entry : persistent)
    if (entry.Live()) entry.listener();
  for (auto& entry : runtime)
    if (entry.Live()) entry.listener();
}

void ButtonClickedEvent::Add(std::vector<Entry>& list, const Trackable* owner, Listener listener) {
  std::erase_if(list, [](const Entry& entry) { return !entry.Live(); });
  list.push_back({std::move(listener), owner ? owner->Id() : TrackedId{}});
}

size_t ButtonClickedEvent::Live(const std::vector<Entry>& list) {
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const Entry& entry) { return entry.Live(); }));
}

// The draw walk shades whatever a pressed one holds (ForEachPressed).
Button::Button() = default;

std::vector<TrackedId>& Button::Pressed() {
  static std::vector<TrackedId> pressed;
  return pressed;
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed;
  std::vector<TrackedId>& list = Pressed();
  // The gone and the let go leave; this one is listed once while held.
  std::erase_if(list, [this](TrackedId id) {
    auto* button = static_cast<Button*>(Trackable::Lookup(id));
    return !button || !button->pressed_ || button == this;
  });
  if (pressed) list.push_back(Id());
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) SetPressed(false);
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(Owner()); }

void Button::Press() {
  if (!IsInteractable() || !Owner() || !Owner()->ActiveInHierarchy()) return;
  onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent& /*event*/) { SetPressed(IsInteractable()); }

void Button::OnPointerUp(const PointerEvent& /*event*/) { SetPressed(false); }

void Button::OnPointerClick(const PointerEvent& /*event*/) { Press(); }

}  // namespace engine
