/*
 * Turns pointer events into the animator's flag: a press sets it, a release or an enabling clears
 * it, and without an Animator nothing happens.
 */
#include "game/screens/widgets/ButtonAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace game {

void ButtonAnim::OnEnable() { SetPressed(false); }

void ButtonAnim::OnPointerDown(const engine::PointerEvent&) { SetPressed(true); }

void ButtonAnim::OnPointerUp(const engine::PointerEvent&) { SetPressed(false); }

void ButtonAnim::SetPressed(bool pressed) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("isPressed", pressed);
}

}  // namespace game
