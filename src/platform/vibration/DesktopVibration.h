// A desktop has no vibration motor and no haptic engine: every call is a
// no-op and the device reports no predefined effects. In the browser build
// a phone's motor is reached through navigator.vibrate where the browser
// has it; the effects are short pulses of growing strength.
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/vibration/Vibration.h"

namespace platform {

class DesktopVibration : public Vibration {
 public:
#ifdef __EMSCRIPTEN__
  bool HasPredefinedEffects() const override {
    return EM_ASM_INT({ return typeof navigator.vibrate == = "function" ? 1 : 0; }) != 0;
  }
  void PlayPredefined(int effect) override {
    // 1 refusal, 2 completion, 3 switched on.
    const int milliseconds = effect == 2 ? 60 : effect == 1 ? 30 : 20;
    EM_ASM(
        {
          if (typeof navigator.vibrate == = "function") navigator.vibrate($0);
        },
        milliseconds);
  }
  void HapticImpactHeavy() override {
    EM_ASM({
      if (typeof navigator.vibrate == = "function") navigator.vibrate(15);
    });
  }
#else
  bool HasPredefinedEffects() const override { return false; }
  void PlayPredefined(int) override {}
  void HapticImpactHeavy() override {}
#endif
};

}  // namespace platform
