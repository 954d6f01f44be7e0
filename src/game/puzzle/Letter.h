// One tile of the letters board. Pressing the tile's button raises Clicked
// with the tile; the puzzle screen answers by placing its letter. A tile is
// in use (placed in a cell, revealed by a hint or taken out as a decoy)
// exactly when its button is not interactable; nothing else records it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Letter : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> textField;  // one upper-case letter
  engine::Signal<Letter, Letter*> Clicked;

  void OnClick() { Clicked.Raise(this); }

  // The tile's letter as shown (UTF-8), empty without a text element.
  std::string Text() const;
  engine::Button* GetButton() const;
  // Free: shown on the board and not in use.
  bool IsFree() const;
  // The appearance sequence has switched the tile's text on.
  bool IsShown() const;

 protected:
  void Awake() override;
};

}  // namespace game
