// A desktop has no vibration motor and no haptic engine: every call is a
// no-op and the device reports no predefined effects.
#pragma once

#include "platform/vibration/Vibration.h"

namespace platform {

class DesktopVibration : public Vibration {
 public:
  bool HasPredefinedEffects() const override { return false; }
  void PlayPredefined(int) override {}
  void HapticImpactHeavy() override {}
};

}  // namespace platform
