// Makes the button on its object play the click sound on every press.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class ButtonClick : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> myButton;

 protected:
  void Start() override;
};

}  // namespace game
