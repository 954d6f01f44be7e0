/*
 * Opens the question panel at start when the reader choices call for it, and closes it once Choose
 * has stored the answer.
 */
#include "game/screens/MotionOffer.h"

#include "engine/core/Object.h"
#include "engine/ui/PopupTransition.h"
#include "game/data/ReaderChoices.h"

namespace game {

void MotionOffer::Start() {
  if (panel.Get() && reader::ShouldOfferReducedMotion()) engine::PopupTransition::Open(panel.Get());
}

void MotionOffer::Choose(bool reduced) {
  reader::SetReducedMotion(reduced);
  if (panel.Get()) engine::PopupTransition::Close(panel.Get());
}

}  // namespace game
