/*
 * Judges the settings, layouts and screen texts under an assets folder and returns what is wrong
 * as a list of findings. CheckAssets runs the three checks in a fixed order and joins their lists.
 * Each check first loads its file through ReadObject, which reports a file that cannot be used and
 * so ends that check early. The rules for settings and the list of layout tables come from the
 * game's own code, while the English text table is the measure for the other languages.
 */
#include "assets-check/AssetsCheck.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/io/FileSystem.h"
#include "game/data/GameSettings.h"
#include "game/data/ShippedFiles.h"

namespace assetscheck {
namespace {

using Json = nlohmann::json;

// Gives either an object or nothing, and nothing comes with exactly one finding. Callers can
// therefore return at once without adding a message.
std::optional<Json> ReadObject(const std::string& path, std::vector<Finding>& findings) {
  const std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
  if (!text) {
    findings.push_back({path, "cannot be read"});
    return std::nullopt;
  }
  // The last two arguments turn off exceptions and allow comments in the JSON. A faulty text comes
  // back as a discarded value, which is tested next.
  Json parsed = Json::parse(*text, nullptr, false, true);
  if (parsed.is_discarded()) {
    findings.push_back({path, "is not valid JSON"});
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    findings.push_back({path, "is not a JSON object"});
    return std::nullopt;
  }
  return parsed;
}

// True if the key holds an array of exactly `count` numbers; a missing key, another length or a
// single text among the numbers makes it false.
bool Numbers(const Json& entry, const char* key, size_t count) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_array() && it->size() == count &&
         std::all_of(it->begin(), it->end(), [](const Json& n) { return n.is_number(); });
}

}  // namespace

std::vector<Finding> CheckSettings(const std::string& path) {
  std::vector<Finding> findings;
  std::optional<Json> root = ReadObject(path, findings);
  if (!root) return findings;
  for (const std::string& finding : game::GameSettings::Check(*root)) findings.push_back({path, finding});
  return findings;
}

std::vector<Finding> CheckLayouts(const std::string& path) {
  std::vector<Finding> findings;
  std::optional<Json> root = ReadObject(path, findings);
  if (!root) return findings;
  const Json shipped = Json::parse(game::shipped::kLayouts, nullptr, false, true);
  // If the built-in text could not be parsed, it is no object and the search for missing tables is
  // left out.
  if (shipped.is_object())
    for (const auto& [part, table] : shipped.items())
      if (!root->contains(part)) findings.push_back({path, "has no table \"" + part + "\""});
  for (const auto& [part, table] : root->items()) {
    if (!table.is_object()) {
      findings.push_back({path, "table \"" + part + "\" is not an object"});
      continue;
    }
    for (const auto& [object, entry] : table.items()) {
      // An entry is readable in one of two forms: "stretch" with four numbers, or "anchor", "at"
      // and "size" with two each. An entry with "at" alone fits neither and is reported.
      const bool stretched = entry.is_object() && Numbers(entry, "stretch", 4);
      const bool placed =
          entry.is_object() && Numbers(entry, "anchor", 2) && Numbers(entry, "at", 2) && Numbers(entry, "size", 2);
      if (!stretched && !placed)
        findings.push_back({path, "table \"" + part + "\" has an unreadable entry for \"" + object + "\""});
    }
  }
  return findings;
}

std::vector<Finding> CheckStrings(const std::string& path, const std::string& english) {
  std::vector<Finding> findings;
  std::optional<Json> table = ReadObject(path, findings);
  if (!table) return findings;
  for (const auto& [key, text] : table->items())
    if (!text.is_string() && !(text.is_object() && text.contains("other") && text["other"].is_string()))
      findings.push_back({path, "\"" + key + "\" is neither a text nor plural forms with \"other\""});
  // Faults of the English file are dropped here because its own check reports them; otherwise they
  // would be repeated for each language.
  std::vector<Finding> ignored;
  if (std::optional<Json> reference = ReadObject(english, ignored))
    for (const auto& [key, text] : reference->items())
      if (!table->contains(key)) findings.push_back({path, "lacks \"" + key + "\""});
  return findings;
}

std::vector<Finding> CheckAssets(const std::string& assets) {
  namespace fs = std::filesystem;
  std::vector<Finding> findings = CheckSettings((fs::path(assets) / "settings.json").string());
  for (Finding& finding : CheckLayouts((fs::path(assets) / "layouts.json").string()))
    findings.push_back(std::move(finding));
  const fs::path strings = fs::path(assets) / "Resources" / "Strings";
  const std::string english = (strings / "english.json").string();
  // English stays in front and is in the list even if its file is missing, so that its absence is
  // reported.
  std::vector<std::string> tables{english};
  std::error_code ec;
  // The error code keeps a missing folder from throwing: the loop ends and the English table is
  // still checked.
  for (fs::directory_iterator it(strings, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->path() != fs::path(english)) tables.push_back(it->path().string());
  // A folder is listed in no promised order, so the other languages are sorted to keep the report
  // the same from run to run.
  std::sort(tables.begin() + 1, tables.end());
  for (const std::string& table : tables)
    for (Finding& finding : CheckStrings(table, english)) findings.push_back(std::move(finding));
  return findings;
}

}  // namespace assetscheck
