/*
 * Places scene objects from JSON tables, so positions come from data. Apply finds the table for a
 * part, walks its path entries and has Place set each object's RectTransform, logging and skipping
 * what does not match. The tables are read on first use and kept in one static record shared by
 * all calls, which UseFile resets. Objects must exist before Apply runs, since it only looks them
 * up.
 */
#include "game/scenes/Layouts.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ShippedFiles.h"

namespace game::layouts {
namespace {

struct Loaded {
  std::string chosen;  // empty: the shipped file
  std::string read;    // the file the tables came from
  std::optional<nlohmann::json> root;
};

Loaded& File() {
  static Loaded loaded;
  return loaded;
}

const nlohmann::json& Tables() {
  Loaded& file = File();
  // The assets folder may change (tests): the tables follow it.
  const std::string path = file.chosen.empty() ? DefaultPath() : file.chosen;
  // Reads again only when nothing is cached or the path differs, so edits to the same file show up
  // only after UseFile clears the cache.
  if (!file.root || file.read != path) {
    file.read = path;
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
    // Parsing is set not to throw and to accept comments: malformed text gives a discarded value
    // and a missing file a null one, and neither passes the is_object test below.
    nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false, true) : nlohmann::json();
    // Filling in works by whole tables: a part that the file gives a single entry keeps just that
    // entry and is not merged with the shipped table of that name.
    const nlohmann::json built = nlohmann::json::parse(shipped::kLayouts, nullptr, false, true);
    if (!parsed.is_object()) {
      engine::Log::Error("Layouts " + path + " could not be read; scenes use the shipped layouts");
      parsed = nlohmann::json::object();
    }
    // A table the file lacks is the shipped one.
    if (built.is_object())
      for (const auto& [part, table] : built.items())
        if (!parsed.contains(part)) parsed[part] = table;
    file.root = std::move(parsed);
  }
  return *file.root;
}

std::optional<engine::Vec2> Pair(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return std::nullopt;
  return engine::Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// A stretch entry decides alone, even when anchor, at and size are there too. Values are checked
// before rect is touched, so false means it was left as it was.
bool Place(engine::RectTransform& rect, const nlohmann::json& entry) {
  if (!entry.is_object()) return false;
  if (auto stretch = entry.find("stretch"); stretch != entry.end()) {
    if (!stretch->is_array() || stretch->size() != 4) return false;
    for (const auto& inset : *stretch)
      if (!inset.is_number()) return false;
    rect.Stretch((*stretch)[0].get<float>(), (*stretch)[1].get<float>(), (*stretch)[2].get<float>(),
                 (*stretch)[3].get<float>());
    return true;
  }
  const auto anchor = Pair(entry, "anchor");
  const auto at = Pair(entry, "at");
  const auto size = Pair(entry, "size");
  if (!anchor || !at || !size) return false;
  rect.Place(*anchor, *at, *size);
  return true;
}

}  // namespace

std::string DefaultPath() { return engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "layouts.json"); }

void UseFile(const std::string& path) {
  File().chosen = path;
  File().root.reset();
}

void Apply(const std::string& part, engine::Object* root) {
  if (!root) return;
  const nlohmann::json& tables = Tables();
  auto table = tables.find(part);
  if (table == tables.end() || !table->is_object()) {
    engine::Log::Warning("Layouts hold no table \"" + part + "\"; its pieces keep their built-in places");
    return;
  }
  for (const auto& [path, entry] : table->items()) {
    engine::Object* object = root->Find(path);
    auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
    if (!rect) {
      engine::Log::Warning("Layout \"" + part + "\" names \"" + path + "\", which is not there");
      continue;
    }
    if (!Place(*rect, entry))
      engine::Log::Warning("Layout \"" + part + "\" has an unreadable entry for \"" + path + "\"");
  }
}

}  // namespace game::layouts
