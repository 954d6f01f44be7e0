// Starts a whole application run in-process on the headless backend: a
// fresh data folder, a fixed-step clock, a seeded random generator, a
// captured log and a preference store of its own. Tests and the automation
// driver step it frame by frame and look objects up by path. When it ends,
// the data and assets folders go back to their defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/PreferenceStore.h"

namespace engine {
class Object;
}

namespace headless {

struct HarnessOptions {
  uint32_t seed = 1;
  double step = 1.0 / 60.0;
  std::string dataDir;    // empty: a new temporary folder, removed afterwards
  std::string assetsDir;  // empty: the game's own assets
  bool captureLog = true;
  // Registers the application's scenes on the new engine.
  std::function<void(engine::Engine&)> registerScenes;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::Engine& Engine() { return *engine_; }
  HeadlessBackend& Backend() { return backend_; }
  engine::PreferenceStore& Prefs() { return prefs_; }
  const std::string& DataDir() const { return dataDir_; }
  // Empty when the log is not captured.
  const engine::LogCapture& Log() const { return *log_; }
  engine::LogCapture& Log() { return *log_; }

  // Loads now (between frames) and runs no frame.
  bool LoadScene(const std::string& name);
  void Step(int frames = 1);
  void RunFor(double seconds);
  // Steps until `done` holds or `maxSeconds` of game time passed.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);

  void Pause(bool paused) { engine_->Pause(paused); }
  void Quit() { engine_->Quit(); }

  // "Canvas/Panel/Button[1]": names from a scene root, "[n]" picks the n-th
  // (from 0) of equal names among siblings. Searches the active scene, then
  // the objects that survive scene loads.
  engine::Object* Find(const std::string& path) const;

 private:
  HeadlessBackend backend_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
  bool setAssetsPath_ = false;
  std::unique_ptr<engine::LogCapture> log_;
  engine::PreferenceStore prefs_;
  engine::PreferenceStore* previousPrefs_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace headless
