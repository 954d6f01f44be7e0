// Where the game finds the outside services. The application (or a test)
// installs the implementations; until then each is a service that does nothing.
#pragma once

#include "platform/vibration/Vibration.h"

namespace platform {

class Services {
 public:
  static Vibration& GetVibration();
  // Not owned; null restores the do-nothing service.
  static void SetVibration(Vibration* vibration);
};

}  // namespace platform
