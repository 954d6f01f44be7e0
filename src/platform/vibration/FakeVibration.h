// Records every vibration request so tests can assert on them.
#pragma once

#include <vector>

#include "platform/vibration/Vibration.h"

namespace platform {

class FakeVibration : public Vibration {
 public:
  bool hasPredefinedEffects = true;
  std::vector<int> effects;
  int heavyImpacts = 0;

  bool HasPredefinedEffects() const override { return hasPredefinedEffects; }
  void PlayPredefined(int effect) override { effects.push_back(effect); }
  void HapticImpactHeavy() override { ++heavyImpacts; }
};

}  // namespace platform
