// Types a text into the text element it sits on, one character (code
// point) at a time, `delay` seconds apart: from empty to full in
// length + 1 steps. The first one created serves as `instance`; once its
// object is gone the next puzzle screen's one takes over.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class TypeWriterEffect : public engine::Behaviour {
 public:
  float delay = 0.04f;
  std::string currentText;
  inline static engine::Ref<TypeWriterEffect> instance;

  engine::Sequence ShowText(std::string fullTextl);
  // Starts ShowText on this behaviour (for scene wiring).
  void ShowTextAnim(const std::string& textt);

 protected:
  void Awake() override;
};

}  // namespace game
