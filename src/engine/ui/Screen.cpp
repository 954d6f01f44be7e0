/*
 * Passes each question about the screen to the current engine's backend at the moment of the call
 * and keeps nothing. With no engine running, the sizes are 540 by 960 and both preferences read as
 * false.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Without a running engine (a value computed in a unit test), the headless default.
constexpr int fallbackWidth = 540;
constexpr int fallbackHeight = 960;

}  // namespace

int Screen::Width() { return Engine::HasCurrent() ? Engine::Current().GetBackend().ScreenWidth() : fallbackWidth; }

int Screen::Height() { return Engine::HasCurrent() ? Engine::Current().GetBackend().ScreenHeight() : fallbackHeight; }

// The fallback has no insets: it spans the whole 540 by 960.
Rect Screen::SafeArea() {
  if (Engine::HasCurrent()) return Engine::Current().GetBackend().SafeArea();
  return {0, 0, static_cast<float>(fallbackWidth), static_cast<float>(fallbackHeight)};
}

bool Screen::PrefersDarkColours() {
  return Engine::HasCurrent() && Engine::Current().GetBackend().PrefersDarkColours();
}

bool Screen::PrefersReducedMotion() {
  return Engine::HasCurrent() && Engine::Current().GetBackend().PrefersReducedMotion();
}

}  // namespace engine
