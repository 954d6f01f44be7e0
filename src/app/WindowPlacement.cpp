/*
 * Turns four integer preferences into a window size and position and back, with range checks
 * between. Size and position each stand or fall as a pair: one absent or unreasonable half leaves
 * both at the struct's defaults.
 */
#include "app/WindowPlacement.h"

#include "engine/io/PreferenceStore.h"

namespace app {
namespace {

constexpr const char* kWidth = "Window.width";
constexpr const char* kHeight = "Window.height";
constexpr const char* kX = "Window.x";
constexpr const char* kY = "Window.y";
// Far beyond any desktop, yet never near the int limits.
constexpr int kMaxOffset = 100000;

bool Side(int value) { return value >= kMinWindowSide && value <= kMaxWindowSide; }

}  // namespace

WindowPlacement LoadWindowPlacement(const engine::PreferenceStore& prefs,
                                    std::optional<std::pair<int, int>> requestedSize) {
  WindowPlacement placement;
  if (requestedSize) {
    placement.width = requestedSize->first;
    placement.height = requestedSize->second;
  } else if (prefs.HasKey(kWidth) && prefs.HasKey(kHeight) && Side(prefs.GetInt(kWidth)) &&
             Side(prefs.GetInt(kHeight))) {
    placement.width = prefs.GetInt(kWidth);
    placement.height = prefs.GetInt(kHeight);
  }
  if (prefs.HasKey(kX) && prefs.HasKey(kY)) {
    const int x = prefs.GetInt(kX), y = prefs.GetInt(kY);
    // Strict at both ends: 99999 is kept, while 100000 in either one drops both. Negative values
    // are fine, as on a monitor left of the main one.
    if (x > -kMaxOffset && x < kMaxOffset && y > -kMaxOffset && y < kMaxOffset) {
      placement.x = x;
      placement.y = y;
    }
  }
  return placement;
}

void RememberWindowPlacement(engine::PreferenceStore& prefs, int width, int height, int x, int y) {
  // A size outside 240 to 8192 leaves the stored one standing; the position is written regardless.
  if (Side(width) && Side(height)) {
    prefs.SetInt(kWidth, width);
    prefs.SetInt(kHeight, height);
  }
  prefs.SetInt(kX, x);
  prefs.SetInt(kY, y);
}

}  // namespace app
