#include "game/data/ProgressRecords.h"

#include <utility>

namespace game {

void ProgressRecords::Open(const std::string& path, int32_t startCoins) {
  path_ = path;
  store_ = std::make_unique<SaveManager>(path_, startCoins);
}

bool ProgressRecords::Write() {
  if (!store_->Save(path_)) return false;
  unsaved_ = false;
  return true;
}

void ProgressRecords::StoreAndWrite(std::shared_ptr<LevelInfo> record) {
  if (!store_) return;
  store_->SetDirectoryState(std::move(record));
  Write();
}

void ProgressRecords::Open(const std::string& key) {
  if (!store_) return;
  // Not stored yet, so this stores a fresh level-1 record.
  store_->SetDirectoryState(store_->GetDirectoryState(key));
  unsaved_ = true;
}

void ProgressRecords::ZeroHintsAndWrite() {
  if (!store_) return;
  store_->ZeroingLetters();
  // What else memory holds stays marked: a later pause writes it again.
  store_->Save(path_);
}

void ProgressRecords::WriteIfUnsaved() {
  if (unsaved_ && store_) Write();
}

}  // namespace game
