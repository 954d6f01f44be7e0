// What a Linux desktop asks of apps' looks, read from the desktop portal
// on the session bus (org.freedesktop.portal.Settings): dark or light
// colours, and whether animations are turned off. SDL 2 cannot ask for
// either. A desktop without a portal, or without a session bus, says
// nothing.
#pragma once

#include <optional>

namespace sdl {

struct DesktopAppearance {
  std::optional<bool> dark;        // set when the desktop prefers dark or light
  std::optional<bool> lessMotion;  // set when the desktop says whether it animates
};

// Asks the portal; each answer waits at most `timeoutMs`.
DesktopAppearance ReadDesktopAppearance(int timeoutMs = 300);

}  // namespace sdl
