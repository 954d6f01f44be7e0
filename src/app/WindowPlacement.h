// The desktop window's size and place from one run to the next, kept as
// four preference keys beside the game's own: "Window.width",
// "Window.height", "Window.x" and "Window.y". `--window WxH` sets the size
// for a run (and so for the next ones).
#pragma once

#include <optional>
#include <utility>

namespace engine {
class PreferenceStore;
}

namespace app {

struct WindowPlacement {
  int width = 540;
  int height = 960;
  std::optional<int> x, y;  // none: centred
};

// The size asked for on the command line wins over the remembered one;
// remembered values out of reason (a damaged file) are left out.
WindowPlacement LoadWindowPlacement(const engine::PreferenceStore& prefs,
                                    std::optional<std::pair<int, int>> requestedSize);
void RememberWindowPlacement(engine::PreferenceStore& prefs, int width, int height, int x, int y);

// The sizes a window may be given, each way.
inline constexpr int kMinWindowSide = 240;
inline constexpr int kMaxWindowSide = 8192;

}  // namespace app
