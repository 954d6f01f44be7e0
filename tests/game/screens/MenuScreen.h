// The start menu and the level grid as a player meets them, in-process: a
// content file with the given categories, a music manager whose players
// record what they play, a vibration motor that records its effects, and
// the scene "StartMenu" loaded with its hub awake. Saved progress and hub
// settings can be set before the category list is first shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/Services.h"
#include "platform/vibration/FakeVibration.h"
#include "support/RecordedSounds.h"

namespace menutest {

struct Category {
  Category(std::string categoryName, int levelCount = 10, int order = 0, std::string shownName = {})
      : name(std::move(categoryName)), levels(levelCount), orderNumber(order), localizedName(std::move(shownName)) {}
  std::string name;
  int levels;
  int orderNumber;            // 0: its place in the list, from 1
  std::string localizedName;  // empty: the name
};

inline headless::HarnessOptions HarnessSetup() {
  headless::HarnessOptions options;
  options.seed = 11;
  options.registerScenes = game::RegisterGameScenes;
  return options;
}

inline std::string RiddlesJson(const std::vector<Category>& categories) {
  nlohmann::json tasks = nlohmann::json::array();
  int place = 1;
  for (const Category& category : categories) {
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 1; i <= category.levels; ++i)
      levels.push_back({{"number", i},
                        {"rightAnswer", category.name + " answer " + std::to_string(i)},
                        {"imageText", "Riddle " + std::to_string(i)},
                        {"cost", 0}});
    tasks.push_back({{"name", category.name},
                     {"localizedName", category.localizedName.empty() ? category.name : category.localizedName},
                     {"gameType", 0},
                     {"orderNumber", category.orderNumber ? category.orderNumber : place},
                     {"Levels", levels}});
    ++place;
  }
  return nlohmann::json{{"randomLetters", {"a", "b", "c"}}, {"tasksData", tasks}}.dump();
}

class MenuScreen {
 public:
  explicit MenuScreen(const std::vector<Category>& categories, int width = 1080, int height = 1920)
      : harness(HarnessSetup()) {
    platform::Services::SetVibration(&vibration);
    harness.Backend().SetScreenSize(width, height);
    engine::FileSystem::WriteAllText(engine::FileSystem::Combine(harness.DataDir(), "Riddles.json"),
                                     RiddlesJson(categories));

    musicPlayer = sounds.music;

    harness.LoadScene("StartMenu");
    harness.Step();
    hub = game::DataManager::Instance();
  }
  ~MenuScreen() { platform::Services::SetVibration(nullptr); }
  MenuScreen(const MenuScreen&) = delete;
  MenuScreen& operator=(const MenuScreen&) = delete;

  // Stores `level` as the category's next level to play.
  void SaveLevel(const std::string& name, int level) {
    auto record = std::make_shared<game::LevelInfo>(name);
    record->currentLevel = level;
    hub->SaveInstance()->SetDirectoryState(record);
  }

  engine::Object* Find(const std::string& path) const { return harness.Find(path); }
  void Tap(const std::string& path) {
    engine::Object* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    engine::EventSystem::Current().Tap(object);
    harness.Step();
  }
  // Presses play: the category list shows and builds its rows.
  void OpenList() {
    Tap("Canvas/SafeArea/Home/PlayButton");
    harness.Step();
  }
  engine::Object* List() const { return Find("Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories"); }
  engine::Object* Row(size_t index) const { return List() ? List()->Child(index) : nullptr; }
  static std::string RowPath(size_t index) {
    std::string path = "Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories/DirectoryButton";
    return index ? path + "[" + std::to_string(index) + "]" : path;
  }
  static std::string Text(engine::Object* object, const char* child) {
    engine::Object* part = object ? object->FindChild(child) : nullptr;
    auto* text = part ? part->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  int SoundCount(const std::string& name) const { return sounds.Count(name); }
  bool Logged(const std::string& line) const {
    for (const auto& entry : harness.Log().Lines())
      if (entry.text == line) return true;
    return false;
  }

  headless::Harness harness;
  platform::FakeVibration vibration;
  testsupport::RecordedSounds sounds;
  engine::AudioSource* musicPlayer = nullptr;
  game::DataManager* hub = nullptr;
};

}  // namespace menutest
