// A pressable UI element. Listeners wired by scene content stay for the
// button's life; listeners added at run time can be dropped all at once.
// A button that is not interactable, or sits under a CanvasGroup that is
// not, ignores presses. While a pointer holds it down it is pressed (the
// painter darkens it); a completed tap presses it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ButtonClickedEvent {
 public:
  using Listener = std::function<void()>;

  void AddListener(Listener listener) { runtime_.push_back(std::move(listener)); }
  // Drops the run-time listeners only; scene wiring stays.
  void RemoveAllListeners() { runtime_.clear(); }
  void AddPersistentListener(Listener listener) { persistent_.push_back(std::move(listener)); }
  size_t RuntimeListenerCount() const { return runtime_.size(); }
  size_t PersistentListenerCount() const { return persistent_.size(); }

  void Invoke() const;

 private:
  std::vector<Listener> persistent_;
  std::vector<Listener> runtime_;
};

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  ButtonClickedEvent onClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own flag and every enclosing CanvasGroup allow it.
  bool IsInteractable() const;
  // Held down by a pointer right now.
  bool IsPressed() const { return pressed_; }

  // What a completed tap does; ignored while not interactable.
  void Press();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
