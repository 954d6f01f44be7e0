// The player's progress store: the save record kept in memory and written
// whole to the save file on request. It only changes memory; the file is
// written by Save (and once after a repaired read), atomically (temp file in the same folder, flushed,
// then renamed over the old one), so an interrupted write leaves the last
// save intact. A failed write logs one error and keeps everything in
// memory for the next attempt; the first of a run of failures also says so
// on screen ("storage.failing"), and the next write that works takes the
// line back. A save file that exists but cannot be read
// or parsed, or is not a JSON object, is moved aside under a dated name
// ("saves.json.corrupt-YYYYMMDD-HHMMSS"), one error line says so, and a new
// save starts; nothing is written until the next Save.
//
// Otherwise it is read field by field (DataToSave): a bad balance or a bad
// record costs only itself, and bytes that are not UTF-8 cost only the
// records whose names hold them. When reading changed or dropped anything,
// the file as it was is kept as a dated copy beside it, one warning lists
// what changed, and the repaired save is written at once.
//
// The coin balance of a new save is given by the owner (the data hub passes
// its startCoins) rather than looked up, so the store works on its own.
//
// A record below level 1 is kept as it is (the readers play it from the
// category's first level, LevelInfo::LevelToPlay), with one warning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/DataToSave.h"
#include "game/data/LevelInfo.h"

namespace game {

class SaveManager {
 public:
  SaveManager(const std::string& path, int32_t startCoins);

  DataToSave saveData;

  // The save at `path`, or a new one holding startCoins when there is none.
  DataToSave LoadDataFromJson(const std::string& path);
  bool Check(const std::string& path) const;
  // Returns false (after logging) when the file could not be written.
  bool Save(const std::string& path);
  bool SaveDataToJson(const std::string& path);
  // The save's text, written straight into `out` (cleared first): the same
  // bytes the JSON library's dump of the records gives, built
  // without a document tree, so a save costs little more than its write.
  static void Serialize(const DataToSave& data, int32_t coins, std::string& out);

  // Replaces every record with that key by `current`, at the end of the list.
  void SetDirectoryState(std::shared_ptr<LevelInfo> current);
  // The first stored record with that key, or a fresh one that is not stored.
  std::shared_ptr<LevelInfo> GetDirectoryState(const std::string& dirName) const;
  void SetCoinsData(int32_t coins);
  int32_t GetCoins() const;
  // Coins a reward owes the player that have not landed yet (a coin flight
  // in the air). Not part of the balance in memory, but written into the
  // file's, so leaving or a crash mid-flight costs nothing.
  void SetOwedCoins(int32_t coins) { owedCoins_ = coins; }
  int32_t OwedCoins() const { return owedCoins_; }
  std::vector<std::string> GetUnlockedDirectories() const;
  // After a language change: the solve hint counts restart on every record.
  void ZeroingLetters();

 private:
  static void Repair(DataToSave& data, const std::string& fileName);
  // A read that changed or dropped something: the file as it was is kept
  // as a dated copy and the repaired save written once in its place.
  void KeepRepaired(const std::string& path, const DataToSave& read, const std::vector<std::string>& changes);

  // The place of each key's first record, so a lookup does not walk every
  // record; made again when the list is no longer the one indexed.
  const std::shared_ptr<LevelInfo>* FirstRecord(const std::string& dirName) const;
  mutable std::unordered_map<std::string, size_t> firstRecord_;
  mutable const void* indexedData_ = nullptr;
  mutable size_t indexedSize_ = 0;
  mutable const LevelInfo* indexedFront_ = nullptr;
  mutable const LevelInfo* indexedBack_ = nullptr;

  int32_t startCoins_;
  int32_t owedCoins_ = 0;
  // A write failed and no later one has succeeded: the player was told once.
  bool writeFailing_ = false;
  std::string text_;  // the last save's text; its memory is kept for the next
};

}  // namespace game
