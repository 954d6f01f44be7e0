/*
 * Turns a tap into the typewriter's ShowAll, while that typewriter still exists.
 */
#include "game/puzzle/TypingSkip.h"

#include "game/puzzle/TypeWriterEffect.h"

namespace game {

void TypingSkip::OnPointerClick(const engine::PointerEvent& /*event*/) {
  if (TypeWriterEffect* typing = typer.Get()) typing->ShowAll();
}

}  // namespace game
