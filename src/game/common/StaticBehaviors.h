// Static game actions shared by several screens: feedback (vibration,
// sound toggles) now; scene changes, counters and list helpers join here.
#pragma once

#include "platform/vibration/Vibration.h"

namespace engine {
class Button;
}

namespace game {

class StaticBehaviors {
 public:
  // Plays predefined effect `vibrateType` when the player has vibration on.
  // The haptic kind is unused: no supported device reports a haptic engine.
  static void VibrateTaptic(platform::HapticNotification tapticNotifcation, int vibrateType);
  static bool isTapticDevice() { return false; }

  // Toggles for a button showing the state by its image's opacity.
  static void MusicClick(engine::Button* button);
  static void SoundsClick(engine::Button* button);
};

}  // namespace game
