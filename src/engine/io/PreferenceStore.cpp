/*
 * Holds integer and string settings in one keyed map and carries them to and from a JSON file with
 * an "ints" and a "strings" object. Open replaces the map and decides what becomes of a damaged
 * file; after it, getters and setters work in memory and real changes raise a dirty flag. Changes
 * reach the disk only through Save, which does nothing while the flag is down. Current gives the
 * installed store, or a shared in-memory one when none is installed.
 */
#include "engine/io/PreferenceStore.h"

#include <fmt/format.h>

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"

namespace engine {
namespace {

// Not owned: whoever installs a store keeps it alive, and its destructor takes it out of here.
PreferenceStore* installed = nullptr;

// Sorted keys: a lookup per key stays logarithmic where the ordered
// object's is linear, and the file comes out in the store's own order.
using PrefsJson = nlohmann::json;

std::optional<int> AsInt(const PrefsJson& value) {
  // Must come before the signed test, which is true for unsigned numbers as well. 2147483648 is
  // one past the int range and gives nullopt instead of wrapping; so does a fraction such as 1.5.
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
  copyKept_ = false;
  // No file yet is a normal first start: an empty store, and true.
  if (!FileSystem::Exists(filePath_)) return true;

  // Eight small values fit in a few hundred bytes; a file far beyond that
  // is not ours to spend the start-up on.
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(filePath_, sizeError);
  // If the size cannot be read, the decision is left to ReadAllText.
  if (!sizeError && size > kMaxFileBytes) {
    SetAside(fmt::format("it holds {} bytes, more than the {} a preferences file may", size, kMaxFileBytes));
    return false;
  }

  const std::optional<std::string> text = FileSystem::ReadAllText(filePath_);
  int dropped = 0;
  if (text && ReadText(*text, &dropped)) {
    if (dropped > 0) {
      // The dropped values are gone from the next write: keep the file as it was.
      const auto copy = FileSystem::KeepCopy(filePath_, FileSystem::DamagedSuffix());
      copyKept_ = copy.has_value();
      Log::Warning(fmt::format("Preferences file: {} value(s) could not be read and were dropped; {}", dropped,
                               copy ? "kept a copy as " + *copy : std::string("no copy could be kept")));
      // Written repaired once, so later starts neither drop nor copy again.
      if (copy) {
        // Loading does not raise the flag, and Save would return at once without it. This happens
        // only when a copy exists, since the rewrite loses the dropped values.
        dirty_ = true;
        Save();
      }
    }
    return true;
  }
  values_.clear();
  SetAside("it could not be read");
  return false;
}

// Keeps at most one copy per Open. A failed copy leaves the flag down, so the next call tries
// again.
void PreferenceStore::KeepCopyOfFile(std::string_view why) {
  if (copyKept_ || filePath_.empty() || !FileSystem::Exists(filePath_)) return;
  const auto copy = FileSystem::KeepCopy(filePath_, FileSystem::DamagedSuffix());
  copyKept_ = copy.has_value();
  Log::Warning(fmt::format("Preferences file: {}; {}", why,
                           copy ? "kept a copy as " + *copy : std::string("no copy could be kept")));
}

void PreferenceStore::SetAside(const std::string& reason) {
  if (const auto aside = FileSystem::CopyAside(filePath_, FileSystem::DamagedSuffix())) {
    Log::Warning(fmt::format("Preferences file: {}; kept it as {} and using defaults", reason, *aside));
  } else {
    Log::Warning(
        fmt::format("Preferences file {}: {}, and it could not be kept aside; using defaults", filePath_, reason));
  }
}

// False when the text is not ours at all; single entries of the wrong type
// are skipped (and counted) so one bad value does not cost the player every
// setting.
bool PreferenceStore::ReadText(std::string_view text, int* dropped) {
  values_.clear();
  int skipped = 0;
  // Must come before the parse, so that deeply nested text is refused before a JSON tree is built
  // from it.
  if (!Json::DepthWithin(text)) return false;
  // The last argument turns exceptions off; bad text gives a discarded value instead.
  const PrefsJson root = PrefsJson::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return false;
  const auto ints = root.find("ints");
  const auto strings = root.find("strings");
  // A missing section is fine, but one of the wrong type rejects the whole text, before any value
  // is stored.
  if (ints != root.end() && !ints->is_object()) return false;
  if (strings != root.end() && !strings->is_object()) return false;

  if (ints != root.end()) {
    for (const auto& [key, value] : ints->items()) {
      if (const std::optional<int> number = AsInt(value)) {
        values_.insert_or_assign(key, *number);
      } else {
        ++skipped;
      }
    }
  }
  if (strings != root.end()) {
    for (const auto& [key, value] : strings->items()) {
      // A key already read as an int keeps that value: one key, one type.
      if (value.is_string() && !values_.contains(key)) {
        values_.emplace(key, value.get<std::string>());
      } else {
        ++skipped;
      }
    }
  }
  if (dropped != nullptr) *dropped = skipped;
  return true;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A key that holds a string gives the default here; nothing is converted.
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

// A value of the other type counts as different, so setting a string over an int replaces it.
// Setting an equal value leaves the flag alone and so causes no write.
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
  // A store without a file has nothing to write and reports success.
  if (filePath_.empty()) {
    dirty_ = false;
    return true;
  }
  // Both sections are written even when empty.
  PrefsJson root = {{"ints", PrefsJson::object()}, {"strings", PrefsJson::object()}};
  PrefsJson& ints = root["ints"];
  PrefsJson& strings = root["strings"];
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      ints[key] = *number;
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  std::string error;
  // Ill-formed UTF-8 is replaced, because the default handler would throw on it.
  const std::string text = root.dump(4, ' ', false, PrefsJson::error_handler_t::replace) + "\n";
  if (!FileSystem::WriteAllText(filePath_, text, &error)) {
    Log::Warning(fmt::format("Preferences could not be saved: {}", error));
    // The flag stays up, so a later Save tries again.
    return false;
  }
  dirty_ = false;
  return true;
}

PreferenceStore& PreferenceStore::Current() {
  static PreferenceStore inMemory;
  return installed != nullptr ? *installed : inMemory;
}

// Null brings back the in-memory store.
void PreferenceStore::SetCurrent(PreferenceStore* store) { installed = store; }

}  // namespace engine
