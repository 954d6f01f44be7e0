// Asks once, on the start menu, whether to turn motion down, when the
// system wishes for less motion and the player has never chosen. Either
// answer is stored as the player's choice, so it is never asked again;
// the settings switch changes it later.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class MotionOffer : public engine::Behaviour {
 public:
  // The dimmed panel with the question; hidden until it is asked.
  engine::Ref<engine::Object> panel;

  void Choose(bool reduced);

 protected:
  void Start() override;
};

}  // namespace game
