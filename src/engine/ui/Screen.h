// The device screen: its size in pixels and its safe area (the part not
// covered by notches or rounded corners), as the backend reports them.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  // Pixels, origin bottom-left (the convention safe areas are reported in).
  static Rect SafeArea();
  // The system's wish for dark colours, as the backend knows it.
  static bool PrefersDarkColours();
  // The system's wish for less motion on screen, as the backend knows it.
  static bool PrefersReducedMotion();
};

}  // namespace engine
