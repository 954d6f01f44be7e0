// The hub's side of the progress store: the one store of the run, the path
// it is written to, and whether memory holds changes (coins, opened
// categories) the file does not have yet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/data/LevelInfo.h"
#include "game/data/SaveManager.h"

namespace game {

class ProgressRecords {
 public:
  // A new store on `path`, reading the save there or starting one with
  // startCoins; the store before it (if any) is dropped.
  void Open(const std::string& path, int32_t startCoins);

  SaveManager* Store() const { return store_.get(); }
  const std::unique_ptr<SaveManager>& OwnedStore() const { return store_; }
  const std::string& Path() const { return path_; }

  // Stores the record and writes the whole save.
  void StoreAndWrite(std::shared_ptr<LevelInfo> record);
  // Gives the key a fresh level-1 record, in memory only.
  void Open(const std::string& key);
  // Every record's solve-hint count back to 0, then the whole save written.
  void ZeroHintsAndWrite();

  void MarkUnsaved() { unsaved_ = true; }
  // Writes the save when memory is ahead of the file.
  void WriteIfUnsaved();

 private:
  bool Write();

  std::unique_ptr<SaveManager> store_;
  std::string path_;
  bool unsaved_ = false;
};

}  // namespace game
