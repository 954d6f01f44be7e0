// Holds the keyboard for its object while the object is active, so keys
// and typed text reach nothing beneath it (a dialog, a full-screen
// advertisement); the back key calls onBack.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {

class ModalKeys : public Behaviour {
 public:
  std::function<void()> onBack;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace engine
