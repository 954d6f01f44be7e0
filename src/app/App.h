// One run of the game as the command line asks for it: a window (the real
// game loop), a short headless run that reports the scene it reached (smoke
// tests), or the automation driver on either backend. Every mode binds the
// preferences to <data folder>/prefs.json, reads the settings, seeds the
// random generator, installs the desktop services and starts on the first
// scene of the game.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>

#include "app/CommandLine.h"
#include "app/DataFolder.h"

namespace engine {
class Engine;
}

namespace app {

class LogCollector;

class App {
 public:
  // Simulated time a plain headless run lasts.
  static constexpr double kHeadlessSeconds = 5.0;

  explicit App(Options options) : options_(std::move(options)) {}

  // The process's exit code.
  int Run();

  // "PrivacyPolicy" when the game has it, else "StartMenu", else the first
  // registered scene ("" when there is none).
  static std::string FirstScene(const engine::Engine& engine);
  // Makes the engine modules that hook into every frame (input, UI events,
  // layout, tweens, animations), so they run from the first frame on.
  static void StartModules(engine::Engine& engine);

 private:
  int RunWindow();
  int RunHeadless();
  int RunDriveHeadless(std::ostream& answers, LogCollector& log);
  int RunDriveWindow(std::ostream& answers, LogCollector& log);
#ifdef __EMSCRIPTEN__
  // The page's game: the browser runs the frames, main() returns at once.
  int RunWeb();
#endif
  // The data folder, settings and random seed, the same for every mode;
  // false when the run cannot start.
  bool Prepare();

  Options options_;
  DataFolder dataFolder_;
  uint32_t seed_ = 0;
};

}  // namespace app
