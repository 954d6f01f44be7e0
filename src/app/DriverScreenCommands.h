// Driver commands of the headless screen: its size in pixels, so scripts
// can look at the game on phones of other shapes.
#pragma once

namespace headless {
class HeadlessBackend;
}

namespace app {

class Driver;

// {"cmd":"screen","width":W,"height":H} resizes; without fields it answers
// the current size.
void RegisterScreenCommands(Driver& driver, headless::HeadlessBackend& backend);

}  // namespace app
