// Sits on the riddle card: a tap anywhere on the card shows the riddle
// whole, for players who read faster than it types.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class TypeWriterEffect;

class TypingSkip : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<TypeWriterEffect> typer;

  void OnPointerClick(const engine::PointerEvent& event) override;

 protected:
  void Awake() override;
};

}  // namespace game
