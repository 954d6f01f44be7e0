/*
 * Hands a tap to the typer's ShowAll, which does nothing once the text is complete.
 */
#include "game/puzzle/TypingSkip.h"

#include "engine/core/Wiring.h"
#include "game/puzzle/TypeWriterEffect.h"

namespace game {

void TypingSkip::Awake() { ENGINE_CHECK_WIRED(typer); }

void TypingSkip::OnPointerClick(const engine::PointerEvent& /*event*/) { typer->ShowAll(); }

}  // namespace game
