// The values a level designer sets on scene objects (board size, rewards,
// prices, unlocking, colours, languages, timers...), read from
// assets/settings.json or the file given with --settings. Scene builders
// read their section when they build; a missing value keeps the default
// the object's constructor set.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class GameSettings {
 public:
  // Loads the file; on failure logs one line and keeps every default.
  static void Load(const std::string& path);
  // The shipped settings file of the game's assets.
  static std::string DefaultPath();
  static const nlohmann::json& Section(const std::string& name);
  static void Set(nlohmann::json root);

  // Copies `section[key]` into `target` when present and of the right type.
  template <class T>
  static void Read(const nlohmann::json& section, const char* key, T& target) {
    auto it = section.find(key);
    if (it == section.end()) return;
    try {
      target = it->template get<T>();
    } catch (const nlohmann::json::exception&) {
      ReportBadValue(key);
    }
  }
  static void ReadColors(const nlohmann::json& section, const char* key, std::vector<engine::Color>& target);

 private:
  static void ReportBadValue(const char* key);
};

}  // namespace game
