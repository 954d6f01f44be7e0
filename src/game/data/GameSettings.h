// The values a level designer sets on scene objects (board size, rewards,
// prices, unlocking, colours, languages, timers...), read from
// assets/settings.json or the file given with --settings. Scene builders
// read their section when they build; a missing value keeps the default
// the object's constructor set.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class GameSettings {
 public:
  // Loads the file over the shipped settings: a value it lacks or gives in
  // the wrong shape plays the shipped one (or the object's own default where
  // the game has one), a value out of its range is brought to the nearest
  // end; each such finding is logged. A file that cannot be read plays the
  // shipped settings whole.
  static void Load(const std::string& path);
  // What Load does to `root`, without logging: the findings, one line each.
  static std::vector<std::string> Check(nlohmann::json& root);

  struct Range {
    const char* section;
    const char* key;
    long long low, high;
  };
  static const std::vector<Range>& Ranges();
  // The shipped settings file of the game's assets.
  static std::string DefaultPath();
  static const nlohmann::json& Section(const std::string& name);
  static void Set(nlohmann::json root);

  // Copies `section[key]` into `target` (nlohmann's type mapping) when
  // present, of the right type and, for a whole number, within its range.
  template <class T>
  static void Read(const nlohmann::json& section, const char* key, T& target) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      if (it->is_number_integer() && !Fits<T>(*it)) return ReportOutOfRange(key);
    }
    try {
      target = it->template get<T>();
    } catch (const nlohmann::json::exception&) {
      ReportBadValue(key);
    }
  }
  static void ReadColors(const nlohmann::json& section, const char* key, std::vector<engine::Color>& target);

 private:
  template <class T>
  static bool Fits(const nlohmann::json& value) {
    if (value.is_number_unsigned())
      return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    const int64_t number = value.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>)
      return number >= 0 && static_cast<uint64_t>(number) <= std::numeric_limits<T>::max();
    return number >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
           number <= static_cast<int64_t>(std::numeric_limits<T>::max());
  }
  static bool SameKind(const nlohmann::json& shipped, const nlohmann::json& value);
  static void ReportBadValue(const char* key);
  static void ReportOutOfRange(const char* key);
};

}  // namespace game
