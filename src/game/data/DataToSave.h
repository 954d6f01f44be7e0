// The whole save file: the coin balance and one progress record per
// category that was played or unlocked, least recently stored first.
// Copying the record copies the list, not the records: they stay shared.
// Both keys are required when reading; coinsCount must fit 32 bits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/LevelInfo.h"

namespace game {

struct DataToSave {
  int32_t coinsCount = 0;
  std::vector<std::shared_ptr<LevelInfo>> levelsInfo;

  // Compares the records' contents, not their addresses.
  friend bool operator==(const DataToSave& a, const DataToSave& b) {
    if (a.coinsCount != b.coinsCount || a.levelsInfo.size() != b.levelsInfo.size()) return false;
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
}

template <engine::JsonValueType J>
void from_json(const J& j, DataToSave& data) {
  using savejson::Fail;
  if (!j.is_object()) Fail(std::string("the save must be an object, not ") + j.type_name());
  DataToSave read;
  read.coinsCount = savejson::ReadInt32(savejson::Required(j, "coinsCount"), "coinsCount");
  const J& records = savejson::Required(j, "levelsInfo");
  if (!records.is_array()) Fail(std::string("levelsInfo must be an array, not ") + records.type_name());
  read.levelsInfo.reserve(records.size());
  for (const J& record : records)
    read.levelsInfo.push_back(std::make_shared<LevelInfo>(record.template get<LevelInfo>()));
  data = std::move(read);
}

}  // namespace game
