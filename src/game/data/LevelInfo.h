// Progress of one category: its key, the level to play next (from 1; one
// past the last level once the category is finished) and the hints used on
// the current level. A record is shared by reference (std::shared_ptr)
// between the progress store, the resolved puzzle and the level being
// played, so a change through one holder is seen by all.
//
// In the save file every key but revealedLettersIndex is written. Reading
// requires directoryName and currentLevel; a missing lettersOppened or
// isLettersRemoved reads as 0 / false. An absent (or null)
// revealedLettersIndex stays absent and an empty one stays empty, so a
// record reads back exactly as it was written; both mean no revealed
// positions. Numbers must be integers within 32 bits. Other keys of a record
// are kept through a write, after these.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/Json.h"

namespace game {

struct LevelInfo {
  std::string directoryName;
  int32_t currentLevel = 1;
  int32_t lettersOppened = 0;
  bool isLettersRemoved = false;
  std::optional<std::vector<int>> revealedLettersIndex;
  // Keys a newer version or a tool wrote into the record, kept as they were.
  nlohmann::ordered_json otherKeys = nullptr;  // null when there are none: no allocation per record

  LevelInfo() = default;
  // A fresh record: level 1, no hints used.
  explicit LevelInfo(std::string key) : directoryName(std::move(key)) {}

  bool operator==(const LevelInfo&) const = default;

  bool HasRevealedLetters() const { return revealedLettersIndex.has_value() && !revealedLettersIndex->empty(); }
  // The level to play next; a damaged record below 1 means the first level.
  int32_t LevelToPlay() const { return currentLevel < 1 ? 1 : currentLevel; }
};

namespace savejson {

[[noreturn]] inline void Fail(const std::string& what) { throw nlohmann::json::type_error::create(302, what, nullptr); }

template <engine::JsonValueType J>
int32_t ReadInt32(const J& value, const std::string& what) {
  if (!value.is_number_integer()) Fail(what + " must be an integer, not " + value.type_name());
  if (value.is_number_unsigned()) {
    const auto v = value.template get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail(what + " is out of range");
    return static_cast<int32_t>(v);
  }
  const auto v = value.template get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    Fail(what + " is out of range");
  return static_cast<int32_t>(v);
}

// Room for `count` entries up front, so building a big save does not keep
// regrowing (only the ordered object and arrays can reserve).
template <engine::JsonValueType J>
void Reserve(J& j, size_t count) {
  if constexpr (requires(typename J::object_t & o) { o.reserve(count); }) {
    if (j.is_object()) j.template get_ref<typename J::object_t&>().reserve(count);
  }
  if (j.is_array()) j.template get_ref<typename J::array_t&>().reserve(count);
}

template <engine::JsonValueType J>
const J& Required(const J& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) Fail(std::string(key) + " is missing");
  return *it;
}

}  // namespace savejson

template <engine::JsonValueType J>
void to_json(J& j, const LevelInfo& info) {
  j = J::object();
  savejson::Reserve(j, 5);
  j["directoryName"] = info.directoryName;
  j["currentLevel"] = info.currentLevel;
  j["lettersOppened"] = info.lettersOppened;
  j["isLettersRemoved"] = info.isLettersRemoved;
  if (info.revealedLettersIndex) j["revealedLettersIndex"] = *info.revealedLettersIndex;
  if (info.otherKeys.is_object())
    for (const auto& [key, value] : info.otherKeys.items())
      if (!j.contains(key)) {
        if constexpr (std::is_same_v<J, nlohmann::ordered_json>)
          j[key] = value;
        else
          j[key] = J::parse(value.dump());
      }
}

template <engine::JsonValueType J>
void from_json(const J& j, LevelInfo& info) {
  using savejson::Fail;
  using savejson::ReadInt32;
  if (!j.is_object()) Fail(std::string("a levelsInfo entry must be an object, not ") + j.type_name());
  LevelInfo read;
  const J& name = savejson::Required(j, "directoryName");
  if (!name.is_string()) Fail(std::string("directoryName must be a string, not ") + name.type_name());
  read.directoryName = name.template get<std::string>();
  read.currentLevel = ReadInt32(savejson::Required(j, "currentLevel"), "currentLevel");
  if (auto it = j.find("lettersOppened"); it != j.end()) read.lettersOppened = ReadInt32(*it, "lettersOppened");
  if (auto it = j.find("isLettersRemoved"); it != j.end()) {
    if (!it->is_boolean()) Fail(std::string("isLettersRemoved must be true or false, not ") + it->type_name());
    read.isLettersRemoved = it->template get<bool>();
  }
  if (auto it = j.find("revealedLettersIndex"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) Fail(std::string("revealedLettersIndex must be an array, not ") + it->type_name());
    std::vector<int> positions;
    positions.reserve(it->size());
    for (const J& position : *it) positions.push_back(ReadInt32(position, "revealedLettersIndex entry"));
    read.revealedLettersIndex = std::move(positions);
  }
  info = std::move(read);
}

}  // namespace game
