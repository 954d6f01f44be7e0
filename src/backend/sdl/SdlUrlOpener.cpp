/*
 * Passes an address to SDL, reporting failure through the log and a false result.
 */
#include "backend/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace sdl {

bool OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  engine::Log::Error("Could not open " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace sdl
