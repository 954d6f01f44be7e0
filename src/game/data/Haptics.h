// The phone's vibration as the player has set it.
#pragma once

#include "platform/vibration/Vibration.h"

namespace game::haptics {

// Plays predefined effect `vibrateType` when the player has vibration on.
// The haptic kind is unused: no supported device reports a haptic engine.
void Vibrate(platform::HapticNotification notification, int vibrateType);

}  // namespace game::haptics
