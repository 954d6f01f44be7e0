// The whole save file: the coin balance and one progress record per
// category that was played or unlocked, least recently stored first, then
// any keys a newer version or a tool put beside them, kept as they were.
// Copying the record copies the list, not the records: they stay shared.
//
// Reading goes field by field so one bad value costs only itself: the root
// must be an object; a balance that is missing or not an integer keeps the
// value the record held before reading (a new save's), one past 32 bits is
// clamped, a negative one reads as 0; a progress record without a string
// key or a 32-bit currentLevel is dropped, a bad hint field reads as none.
// Each such change is described in `changes` when asked for.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/LevelInfo.h"

namespace game {

namespace savejson {

// The same value in the other kind of document.
template <engine::JsonValueType To, engine::JsonValueType From>
To As(const From& value) {
  if constexpr (std::is_same_v<To, From>)
    return value;
  else
    return To::parse(value.dump());
}

}  // namespace savejson

struct DataToSave {
  int32_t coinsCount = 0;
  std::vector<std::shared_ptr<LevelInfo>> levelsInfo;
  nlohmann::ordered_json otherKeys = nullptr;  // null when there are none

  // Compares the records' contents, not their addresses.
  friend bool operator==(const DataToSave& a, const DataToSave& b) {
    if (a.coinsCount != b.coinsCount || a.levelsInfo.size() != b.levelsInfo.size()) return false;
    if (a.otherKeys != b.otherKeys) return false;
    for (size_t i = 0; i < a.levelsInfo.size(); ++i) {
      const auto& x = a.levelsInfo[i];
      const auto& y = b.levelsInfo[i];
      if (x == y) continue;
      if (!x || !y || !(*x == *y)) return false;
    }
    return true;
  }
};

template <engine::JsonValueType J>
void to_json(J& j, const DataToSave& data) {
  j = J::object();
  savejson::Reserve(j, 2);
  j["coinsCount"] = data.coinsCount;
  J records = J::array();
  savejson::Reserve(records, data.levelsInfo.size());
  for (const auto& info : data.levelsInfo)
    if (info) records.push_back(J(*info));
  j["levelsInfo"] = std::move(records);
  if (data.otherKeys.is_object())
    for (const auto& [key, value] : data.otherKeys.items())
      if (!j.contains(key)) j[key] = savejson::As<J>(value);
}

namespace savejson {

template <engine::JsonValueType J>
std::optional<int32_t> Int32(const J& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned()) {
    const auto v = value.template get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  const auto v = value.template get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

inline void Note(std::vector<std::string>* changes, std::string what) {
  if (changes != nullptr) changes->push_back(std::move(what));
}

// One progress record, or nullopt when it has no usable key or level.
template <engine::JsonValueType J>
std::optional<LevelInfo> ReadRecord(const J& j, size_t index, std::vector<std::string>* changes) {
  const std::string where = "levelsInfo entry " + std::to_string(index + 1);
  if (!j.is_object()) {
    Note(changes, where + " is not an object; dropped");
    return std::nullopt;
  }
  const auto name = j.find("directoryName");
  if (name == j.end() || !name->is_string()) {
    Note(changes, where + " has no category name; dropped");
    return std::nullopt;
  }
  LevelInfo read(name->template get<std::string>());
  const auto level = j.find("currentLevel");
  const std::optional<int32_t> levelValue = level == j.end() ? std::nullopt : Int32(*level);
  if (!levelValue) {
    Note(changes, where + " (\"" + read.directoryName + "\") has no 32-bit currentLevel; dropped");
    return std::nullopt;
  }
  read.currentLevel = *levelValue;
  if (auto it = j.find("lettersOppened"); it != j.end()) {
    if (const std::optional<int32_t> count = Int32(*it))
      read.lettersOppened = *count;
    else
      Note(changes, where + ": lettersOppened is not a 32-bit integer; read as 0");
  }
  if (auto it = j.find("isLettersRemoved"); it != j.end()) {
    if (it->is_boolean())
      read.isLettersRemoved = it->template get<bool>();
    else
      Note(changes, where + ": isLettersRemoved is not true or false; read as false");
  }
  if (auto it = j.find("revealedLettersIndex"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) {
      Note(changes, where + ": revealedLettersIndex is not an array; read as none");
    } else {
      std::vector<int> positions;
      positions.reserve(it->size());
      size_t bad = 0;
      for (const J& position : *it) {
        if (const std::optional<int32_t> value = Int32(position))
          positions.push_back(*value);
        else
          ++bad;
      }
      if (bad > 0) Note(changes, where + ": " + std::to_string(bad) + " revealed position(s) unreadable; dropped");
      read.revealedLettersIndex = std::move(positions);
    }
  }
  for (const auto& [key, value] : j.items())
    if (key != "directoryName" && key != "currentLevel" && key != "lettersOppened" && key != "isLettersRemoved" &&
        key != "revealedLettersIndex")
      read.otherKeys[key] = As<nlohmann::ordered_json>(value);
  return read;
}

// Reads into `data`, whose balance stands for a missing or unreadable one.
template <engine::JsonValueType J>
void ReadSave(const J& j, DataToSave& data, std::vector<std::string>* changes) {
  if (!j.is_object()) Fail(std::string("the save must be an object, not ") + j.type_name());
  DataToSave read;
  read.coinsCount = data.coinsCount;
  const auto coins = j.find("coinsCount");
  if (coins == j.end()) {
    Note(changes, "coinsCount is missing; read as " + std::to_string(read.coinsCount));
  } else if (!coins->is_number_integer()) {
    Note(changes, std::string("coinsCount is ") + coins->type_name() + ", not an integer; read as " +
                      std::to_string(read.coinsCount));
  } else if (const std::optional<int32_t> value = Int32(*coins)) {
    read.coinsCount = *value;
    if (read.coinsCount < 0) {
      Note(changes, "coinsCount is negative (" + std::to_string(read.coinsCount) + "); read as 0");
      read.coinsCount = 0;
    }
  } else {
    const bool tooMany = coins->is_number_unsigned() || coins->template get<int64_t>() > 0;
    read.coinsCount = tooMany ? std::numeric_limits<int32_t>::max() : 0;
    Note(changes, "coinsCount is past 32 bits; read as " + std::to_string(read.coinsCount));
  }
  const auto records = j.find("levelsInfo");
  if (records == j.end() || !records->is_array()) {
    Note(changes, records == j.end() ? std::string("levelsInfo is missing; read as empty")
                                     : std::string("levelsInfo is ") + records->type_name() + "; read as empty");
  } else {
    read.levelsInfo.reserve(records->size());
    size_t index = 0;
    for (const J& record : *records)
      if (std::optional<LevelInfo> info = ReadRecord(record, index++, changes))
        read.levelsInfo.push_back(std::make_shared<LevelInfo>(std::move(*info)));
  }
  for (const auto& [key, value] : j.items())
    if (key != "coinsCount" && key != "levelsInfo") read.otherKeys[key] = As<nlohmann::ordered_json>(value);
  data = std::move(read);
}

}  // namespace savejson

template <engine::JsonValueType J>
void from_json(const J& j, DataToSave& data) {
  savejson::ReadSave(j, data, nullptr);
}

}  // namespace game
