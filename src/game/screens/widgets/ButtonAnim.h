// Drives a button's pressed look through its animator's "isPressed"
// parameter. Every enabling resets it, so a button hidden while held
// comes back unpressed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class ButtonAnim : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  void OnEnable() override;

 private:
  void SetPressed(bool pressed);
};

}  // namespace game
