/*
 * Keeps one parsed JSON object of settings for the whole program and hands out its sections. Load
 * and Set replace that object whole, so a reference from Section must not be kept across either
 * call. Read and ReadColors copy single values out and leave the target alone when a value does
 * not fit.
 */
#include "game/data/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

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

void GameSettings::Load(const std::string& path) {
  auto text = engine::FileSystem::ReadAllText(path);
  if (!text) {
    engine::Log::Error("Settings file " + path + " could not be read; using built-in defaults");
    return;
  }
  // The arguments turn exceptions off, so bad text gives a discarded value, and allow comments in
  // the file. Root changes only after both checks, so a failed load keeps the settings held
  // before.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false, true);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Error("Settings file " + path + " is not a JSON object; using built-in defaults");
    return;
  }
  Root() = std::move(parsed);
}

void GameSettings::Set(nlohmann::json root) { Root() = root.is_object() ? std::move(root) : nlohmann::json::object(); }

const nlohmann::json& GameSettings::Section(const std::string& name) {
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = Root().find(name);
  return it != Root().end() && it->is_object() ? *it : empty;
}

void GameSettings::ReadColors(const nlohmann::json& section, const char* key, std::vector<engine::Color>& target) {
  std::vector<std::string> html;
  Read(section, key, html);
  if (html.empty()) return;
  // The colours are gathered here and moved only at the end, so one bad entry leaves the whole
  // target as it was.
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

void GameSettings::ReportOutOfRange(const char* key) {
  engine::Log::Warning(std::string("Setting '") + key + "' is out of range; keeping its default");
}

void GameSettings::ReportBadValue(const char* key) {
  engine::Log::Warning(std::string("Setting '") + key + "' has the wrong type; keeping its default");
}

}  // namespace game
