// Driver commands of the headless screen: its size in pixels, so scripts
// can look at the game on phones of other shapes.
#pragma once

namespace engine {
class Engine;
}
namespace headless {
class HeadlessBackend;
}
namespace sdl {
class SdlBackend;
}

namespace app {

class Driver;

// {"cmd":"screen","width":W,"height":H} resizes; without fields it answers
// the current size.
void RegisterScreenCommands(Driver& driver, headless::HeadlessBackend& backend);

// The window run only: {"cmd":"live","seconds":S} hands the window to the
// game's own loop (frames on demand, real sleeps) for S seconds of real
// time, and answers how many frames ran and how many were painted.
void RegisterLiveCommand(Driver& driver, engine::Engine& engine, sdl::SdlBackend& backend);

}  // namespace app
