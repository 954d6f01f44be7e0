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
  // The page's navigator.vibrate (web/quillmere-page.js), where there is one.
  bool HasPredefinedEffects() const override {
    // clang-format off
    return EM_ASM_INT({ return Module.quillmereCanVibrate ? Module.quillmereCanVibrate() : 0; }) != 0;
    // clang-format on
  }
  void PlayPredefined(int effect) override {
    // 1 refusal, 2 completion, 3 switched on.
    Vibrate(effect == 2 ? 60 : effect == 1 ? 30 : 20);
  }
  void HapticImpactHeavy() override { Vibrate(15); }

 private:
  static void Vibrate(int milliseconds) {
    // clang-format off
    EM_ASM({ if (Module.quillmereVibrate) Module.quillmereVibrate($0); }, milliseconds);
    // clang-format on
  }
#else
  bool HasPredefinedEffects() const override { return false; }
  void PlayPredefined(int) override {}
  void HapticImpactHeavy() override {}
#endif
};

}  // namespace platform
