// A pressable UI element. Listeners wired by scene content stay for the
// button's life; listeners added at run time can be dropped all at once.
// A button that is not interactable ignores presses.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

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

class Button : public Component {
 public:
  ButtonClickedEvent onClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // What a completed tap does; ignored while not interactable.
  void Press();

 private:
  bool interactable_ = true;
};

}  // namespace engine
