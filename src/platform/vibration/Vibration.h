// The device's vibration motor (predefined effects by number) and its
// haptic engine. The game calls it only through this interface.
#pragma once

namespace platform {

enum class HapticNotification { Success, Warning, Error };

class Vibration {
 public:
  virtual ~Vibration() = default;
  // Devices without predefined effects ignore PlayPredefined.
  virtual bool HasPredefinedEffects() const = 0;
  virtual void PlayPredefined(int effect) = 0;
  virtual void HapticImpactHeavy() = 0;
};

}  // namespace platform
