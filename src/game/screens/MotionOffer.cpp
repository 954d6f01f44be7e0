/*
 * Opens the question panel from Start when the reader settings call for it; Choose stores the
 * answer first and then closes the panel.
 */
#include "game/screens/MotionOffer.h"

#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/PopupTransition.h"
#include "game/data/ReaderChoices.h"

namespace game {

void MotionOffer::Start() {
  if (!ENGINE_CHECK_WIRED(panel)) return SetEnabled(false);
  if (reader::ShouldOfferReducedMotion()) engine::PopupTransition::Open(panel.Get());
}

void MotionOffer::Choose(bool reduced) {
  reader::SetReducedMotion(reduced);
  engine::PopupTransition::Close(panel.Get());
}

}  // namespace game
