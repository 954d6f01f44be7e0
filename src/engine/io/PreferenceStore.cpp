#include "engine/io/PreferenceStore.h"

#include <fmt/format.h>

#include <ctime>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"

namespace engine {
namespace {

PreferenceStore* installed = nullptr;

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const std::size_t size = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text, size);
}

std::optional<int> AsInt(const nlohmann::ordered_json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }
  return std::nullopt;
}

}  // namespace

PreferenceStore::~PreferenceStore() {
  if (installed == this) installed = nullptr;
}

bool PreferenceStore::Open(std::string filePath) {
  filePath_ = std::move(filePath);
  values_.clear();
  dirty_ = false;
  if (!FileSystem::Exists(filePath_)) return true;

  const std::optional<std::string> text = FileSystem::ReadAllText(filePath_);
  if (text && ReadFile(*text)) return true;

  values_.clear();
  if (const auto aside = FileSystem::CopyAside(filePath_, "corrupt-" + LocalTimestamp())) {
    Log::Warning(fmt::format("Preferences file could not be read; kept it as {} and using defaults", *aside));
  } else {
    Log::Warning(fmt::format("Preferences file {} could not be read nor kept aside; using defaults", filePath_));
  }
  return false;
}

// False when the file is not ours at all; single entries of the wrong type
// are skipped so one bad value does not cost the player every setting.
bool PreferenceStore::ReadFile(const std::string& text) {
  const std::optional<nlohmann::ordered_json> root = Json::Parse(text);
  if (!root || !root->is_object()) return false;
  const auto ints = root->find("ints");
  const auto strings = root->find("strings");
  if (ints != root->end() && !ints->is_object()) return false;
  if (strings != root->end() && !strings->is_object()) return false;

  if (ints != root->end()) {
    for (const auto& [key, value] : ints->items()) {
      if (const std::optional<int> number = AsInt(value)) values_.insert_or_assign(key, *number);
    }
  }
  if (strings != root->end()) {
    for (const auto& [key, value] : strings->items()) {
      // A key already read as an int keeps that value: one key, one type.
      if (value.is_string() && !values_.contains(key)) values_.emplace(key, value.get<std::string>());
    }
  }
  return true;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  return defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  }
  return std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::Set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
  if (!dirty_) return true;
  if (filePath_.empty()) {
    dirty_ = false;
    return true;
  }
  nlohmann::ordered_json root = {{"ints", nlohmann::ordered_json::object()},
                                 {"strings", nlohmann::ordered_json::object()}};
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      root["ints"][key] = *number;
    } else {
      root["strings"][key] = std::get<std::string>(value);
    }
  }
  std::string error;
  if (!FileSystem::WriteAllText(filePath_, Json::Dump(root, true) + "\n", &error)) {
    Log::Warning(fmt::format("Preferences could not be saved: {}", error));
    return false;
  }
  dirty_ = false;
  return true;
}

PreferenceStore& PreferenceStore::Current() {
  static PreferenceStore inMemory;
  return installed != nullptr ? *installed : inMemory;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { installed = store; }

}  // namespace engine
