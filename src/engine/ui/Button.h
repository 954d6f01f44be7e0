// A pressable UI element. Listeners wired by scene content stay for the
// button's life; listeners added at run time can be dropped all at once.
// A button that is not interactable, or sits under a CanvasGroup that is
// not, ignores presses. While a pointer holds it down it is pressed (the
// painter darkens it); a completed tap presses it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ButtonClickedEvent {
 public:
  using Listener = std::function<void()>;

  void AddListener(Listener listener) { Add(runtime_, nullptr, std::move(listener)); }
  // The listener ends by itself when `owner` is destroyed, so a listener
  // that calls back into its object never outlives it.
  void AddListener(const Trackable* owner, Listener listener) { Add(runtime_, owner, std::move(listener)); }
  // Drops the run-time listeners only; scene wiring stays.
  void RemoveAllListeners() { runtime_.clear(); }
  void AddPersistentListener(Listener listener) { Add(persistent_, nullptr, std::move(listener)); }
  void AddPersistentListener(const Trackable* owner, Listener listener) {
    Add(persistent_, owner, std::move(listener));
  }
  size_t RuntimeListenerCount() const { return Live(runtime_); }
  size_t PersistentListenerCount() const { return Live(persistent_); }

  void Invoke() const;

 private:
  struct Entry {
    Listener listener;
    TrackedId owner;  // none: lives as long as the button
    bool Live() const { return owner.generation == 0 || Trackable::Alive(owner); }
  };
  static void Add(std::vector<Entry>& list, const Trackable* owner, Listener listener);
  static size_t Live(const std::vector<Entry>& list);

  std::vector<Entry> persistent_;
  std::vector<Entry> runtime_;
};

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  ButtonClickedEvent onClick;

  Button();

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own flag and every enclosing CanvasGroup allow it.
  bool IsInteractable() const;
  // Held down by a pointer right now.
  bool IsPressed() const { return pressed_; }
  // Calls f(button) for each live button held down right now (a few at
  // most), so a walk over thousands of buttons need not ask each.
  template <class F>
  static void ForEachPressed(F&& f) {
    for (TrackedId id : Pressed())
      if (auto* button = static_cast<Button*>(Trackable::Lookup(id)); button && button->pressed_) f(*button);
  }

  // What a completed tap does; ignored while not interactable.
  void Press();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void SetPressed(bool pressed);
  static std::vector<TrackedId>& Pressed();

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
