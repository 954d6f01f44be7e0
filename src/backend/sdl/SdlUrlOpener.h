// The desktop's way to open an address: SDL hands it to the system's
// opener (xdg-open on Linux) as one argument, never through a shell.
#pragma once

#include <string>

namespace sdl {

// An engine::UrlOpener. False (with an error logged) when SDL could not hand it over.
bool OpenUrl(const std::string& url);

}  // namespace sdl
