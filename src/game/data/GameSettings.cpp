/*
 * Keeps the settings as one process-wide JSON object that scene code reads section by section.
 * Load parses a file, lets Check merge it over the shipped values and stores the result in Root,
 * while Set stores an object without that merge. Readers take a section from Section and copy
 * values out with Read or ReadColors, which leave the target alone when a value is absent or
 * unusable. Load or Set therefore has to run before the objects that read their settings; until
 * then every section comes back empty.
 */
#include "game/data/GameSettings.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "game/data/ShippedFiles.h"

namespace game {
namespace {

nlohmann::json& Root() {
  static nlohmann::json root = nlohmann::json::object();
  return root;
}

}  // namespace

std::string GameSettings::DefaultPath() {
  return engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "settings.json");
}

namespace {

using Json = nlohmann::json;

// Settings whose default is the game's own (the object's constructor): a
// file that leaves them out plays that default, not the shipped value.
constexpr std::pair<const char*, const char*> kOwnDefaults[] = {
    {"dataManager", "unlockedAtStart"},
    {"dataManager", "unlockStep"},
    {"shareButton", "timeOfTravel"},
    {"ads", "isTestAd"},
    {"ads", "chestAd"},
    {"ads", "ad"},
    {"ads", "banner"},
    {"dailyReward", "rewardHours"},
    {"dailyReward", "rewardMinutes"},
    {"dailyReward", "rewardSeconds"},
    {"dailyReward", "refreshHours"},
    {"dailyReward", "refreshMinutes"},
    {"dailyReward", "refreshSeconds"},
    {"gameScene", "typingDelay"},
};

// Lists the game reads by position, and lists it cannot play empty.
struct ListShape {
  const char* section;
  const char* key;
  size_t size;  // 0: any non-empty length
};
// These lengths are checked in addition to SameKind, which accepts an empty array; a hintsCost of
// two prices, for instance, falls back to the shipped three.
constexpr ListShape kListShapes[] = {
    {"dataManager", "hintsCost", 3},    {"dataManager", "Languages", 0},     {"musicManager", "sounds", 0},
    {"shareButton", "leftPosition", 2}, {"shareButton", "rightPosition", 2}, {"dailyReward", "dayColor", 0},
};

}  // namespace

const std::vector<GameSettings::Range>& GameSettings::Ranges() {
  static const std::vector<Range> ranges = {
      {"dataManager", "howMuchLettersOnBoard", 8, 14},
  };
  return ranges;
}

// The shipped value acts as the type pattern: a shipped 3 rejects 3.0, but a shipped 0.5 accepts
// 2. Array items are compared with the first shipped item, so an empty shipped array accepts any
// items.
bool GameSettings::SameKind(const nlohmann::json& shipped, const nlohmann::json& value) {
  if (shipped.is_number_integer()) return value.is_number_integer();
  if (shipped.is_number()) return value.is_number();
  if (shipped.is_array()) {
    if (!value.is_array()) return false;
    if (shipped.empty()) return true;
    for (const Json& item : value)
      if (!SameKind(shipped.front(), item)) return false;
    return true;
  }
  return shipped.type() == value.type();
}

std::vector<std::string> GameSettings::Check(nlohmann::json& root) {
  std::vector<std::string> findings;
  // Parsed once, with exceptions off and comments allowed. If the result is not an object, merging
  // starts from an empty one and the file's values pass as unknown keys.
  static const Json shipped = Json::parse(shipped::kSettings, nullptr, false, true);
  Json merged = shipped.is_object() ? shipped : Json::object();
  // Erasing these keys leaves them absent unless the file sets them, so Read finds nothing and the
  // object's constructor value stands.
  for (const auto& [section, key] : kOwnDefaults)
    if (merged.contains(section)) merged[section].erase(key);
  if (!root.is_object()) {
    findings.push_back("the settings are not a JSON object");
    root = std::move(merged);
    return findings;
  }
  for (auto& [name, section] : root.items()) {
    if (!section.is_object()) {
      if (merged.contains(name)) {
        findings.push_back("section '" + name + "' is not an object; using its shipped values");
      } else {
        // An unknown name is carried over as it is, though Section answers with an empty object
        // for it.
        merged[name] = section;
      }
      continue;
    }
    Json& target = merged[name];
    // Indexing a section the shipped settings lack creates a null, which must become an object
    // before keys are added.
    if (!target.is_object()) target = Json::object();
    for (auto& [key, value] : section.items()) {
      bool own = false;
      for (const auto& [ownSection, ownKey] : kOwnDefaults) own = own || (name == ownSection && key == ownKey);
      const Json* known = shipped.contains(name) && shipped[name].is_object() && shipped[name].contains(key)
                              ? &shipped[name][key]
                              : nullptr;
      if (own || known == nullptr) {
        target[key] = value;  // the object's own default and its reader's own check
        continue;
      }
      bool fits = SameKind(*known, value);
      for (const ListShape& shape : kListShapes)
        if (fits && name == shape.section && key == shape.key)
          fits = shape.size == 0 ? !value.empty() : value.size() == shape.size;
      if (!fits) {
        findings.push_back("setting '" + key + "' of '" + name +
                           "' has the wrong type or length; using its shipped value");
        continue;
      }
      target[key] = value;
    }
  }
  // Runs on the merged result, so shipped values are held to the ranges too. Both ends are
  // allowed: a howMuchLettersOnBoard of 20 becomes 14, 5 becomes 8, and 14 stays.
  for (const Range& range : Ranges()) {
    if (!merged.contains(range.section) || !merged[range.section].contains(range.key)) continue;
    Json& value = merged[range.section][range.key];
    if (!value.is_number()) continue;
    const double number = value.get<double>();
    if (number >= range.low && number <= range.high) continue;
    const long long clamped = number < range.low ? range.low : range.high;
    findings.push_back("setting '" + std::string(range.key) + "' of '" + range.section + "' is " + value.dump() +
                       ", outside " + std::to_string(range.low) + " to " + std::to_string(range.high) + "; using " +
                       std::to_string(clamped));
    value = clamped;
  }
  root = std::move(merged);
  return findings;
}

void GameSettings::Load(const std::string& path) {
  auto text = engine::FileSystem::ReadAllText(path);
  nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false, true) : nlohmann::json();
  if (!text) {
    engine::Log::Error("Settings file " + path + " could not be read; using the shipped settings");
  } else if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Error("Settings file " + path + " is not a JSON object; using the shipped settings");
  }
  // An unreadable or malformed file was already logged above; an empty object makes Check return
  // the shipped settings without a second finding about the root.
  if (!parsed.is_object()) parsed = nlohmann::json::object();
  for (const std::string& finding : Check(parsed)) engine::Log::Warning("Settings file " + path + ": " + finding);
  Root() = std::move(parsed);
}

void GameSettings::Set(nlohmann::json root) { Root() = root.is_object() ? std::move(root) : nlohmann::json::object(); }

// The reference points into Root, so it must not be kept across a later Load or Set, which
// replaces the whole tree.
const nlohmann::json& GameSettings::Section(const std::string& name) {
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = Root().find(name);
  return it != Root().end() && it->is_object() ? *it : empty;
}

// All or nothing: colours are collected aside, so one unreadable entry leaves the whole target
// unchanged. A missing key, a wrong type or an empty list leaves it unchanged as well.
void GameSettings::ReadColors(const nlohmann::json& section, const char* key, std::vector<engine::Color>& target) {
  std::vector<std::string> html;
  Read(section, key, html);
  if (html.empty()) return;
  std::vector<engine::Color> colors;
  for (const auto& text : html) {
    auto color = engine::Color::FromHtml(text);
    if (!color) {
      ReportBadValue(key);
      return;
    }
    colors.push_back(*color);
  }
  target = std::move(colors);
}

// Read calls this when an integer does not fit the target's C++ type; unlike the ranges in Check,
// nothing is clamped here.
void GameSettings::ReportOutOfRange(const char* key) {
  engine::Log::Warning(std::string("Setting '") + key + "' is out of range; keeping its default");
}

void GameSettings::ReportBadValue(const char* key) {
  engine::Log::Warning(std::string("Setting '") + key + "' has the wrong type; keeping its default");
}

}  // namespace game
