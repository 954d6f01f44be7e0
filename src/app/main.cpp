// Quillmere's entry point: reads the command line, sets up the data
// folder, preferences and settings, registers the scenes and runs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameSettings.h"

int main(int argc, char** argv) {
  auto options = app::ParseCommandLine(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n%s", options.error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }

  if (!options.dataDir.empty()) engine::FileSystem::SetPersistentDataPath(options.dataDir);
  if (options.seed) engine::Random::InitState(*options.seed);
  game::GameSettings::Load(options.settingsFile.empty() ? game::GameSettings::DefaultPath() : options.settingsFile);

  engine::PreferenceStore prefs;
  prefs.Open(engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), "prefs.json"));
  engine::PreferenceStore::SetCurrent(&prefs);

  // The window arrives with the SDL backend; until then the game runs its
  // start-up on the headless runtime and reports what it loaded.
  headless::HeadlessBackend backend;
  engine::Engine engine(backend);
  game::RegisterGameScenes(engine);
  std::printf("Quillmere: data folder %s\n", engine::FileSystem::PersistentDataPath().c_str());
  std::printf("Quillmere: starting the start menu's data hub (no window yet)\n");
  engine.LoadScene(game::kStartMenuScene);
  for (int i = 0; i < 3; ++i) engine.Frame();

  if (game::DataManager* hub = game::DataManager::Instance()) {
    size_t categories = hub->levelsData ? hub->levelsData->size() : 0;
    size_t puzzles = 0;
    if (hub->levelsData)
      for (const auto& category : *hub->levelsData) puzzles += category.Levels.size();
    std::printf("Quillmere: %zu categories, %zu puzzles, %d coins\n", categories, puzzles, hub->GetCoinsCount());
  }
  engine.Quit();
  prefs.Save();
  engine::PreferenceStore::SetCurrent(nullptr);
  return 0;
}
