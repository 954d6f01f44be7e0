#include "game/data/DataManager.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "game/data/CoinBalance.h"
#include "game/data/CoinCounter.h"
#include "game/data/ContentFiles.h"
#include "game/data/ContentReader.h"
#include "game/data/LevelState.h"
#include "game/data/MusicManager.h"
#include "game/data/ReaderChoices.h"
#include "platform/Services.h"

namespace game {
namespace {

constexpr const char* kSaveFile = "saves.json";

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Current(); }

}  // namespace

bool DataManager::RegisterRunReset() {
  return engine::RunState::OnNewRun([] {
    instance_.Reset();
    saveSubscriber_.Reset();
    coinsUpdated.Clear();
    gameCount = 0;
    currentNotificationAnswer.clear();
  });
}

void DataManager::Awake() {
  if (instance_) {
    // The start menu was loaded again: the first hub stays, untouched.
    engine::Object::Destroy(Owner());
    return;
  }
  instance_ = this;
  engine::Object::DontDestroyOnLoad(Owner());
  reader::Apply();
  InitLanguage();
  InitializeSaveData();
}

void DataManager::InitLanguage() { LoadLocalizedText(content::ChosenLanguage()); }

bool DataManager::LoadContentFile(const std::string& language, bool fallingBack) {
  const std::string path = content::Path(language), file = content::FileName(language);
  const auto report = [&](std::string_view reason) {
    engine::Log::Error("Content file " + file + " could not be read: " + std::string(reason) +
                       (levelsData ? "; kept the puzzles loaded before" : "; no puzzles loaded"));
  };
  ContentReader::FileResult read = ContentReader::ReadFile(path);
  // Another language's file is placed the first time it is chosen, and
  // put right when it is damaged or blank; the English one the loader places.
  const bool nothing = !read.data || read.data->tasksData.empty();
  if (language != content::kFallbackLanguage && nothing && content::EnsureUsable(language))
    read = ContentReader::ReadFile(path);
  if (read.blank) return true;  // an empty file: keep what we have
  if (!read.data) {
    if (fallingBack) {
      engine::Log::Warning("Content file " + file + " could not be used (" + read.error +
                           "); playing the English riddles");
      return false;
    }
    report(read.unreadable ? (engine::FileSystem::Exists(path) ? "it is not a readable file" : "the file is missing")
                           : read.error);
    return true;
  }
  for (const std::string& warning : read.warnings) engine::Log::Warning(file + ": " + warning);
  levelsData = std::move(read.data->tasksData);
  indexedData_ = nullptr;  // a new catalogue: indexed afresh on the next lookup
  const auto& letters = read.data->randomLetters;
  engine::Log::Info("random letter list " + engine::Utf8::Encode(std::u32string_view(letters.data(), letters.size())));
  randomLetters = std::move(read.data->randomLetters);
  return true;
}

void DataManager::LoadLocalizedText(const std::string& language) {
  const std::string chosen = content::Usable(language);
  // A language whose file cannot be used plays the English riddles, never nothing.
  if (chosen != content::kFallbackLanguage && LoadContentFile(chosen, true)) return;
  LoadContentFile(content::kFallbackLanguage, false);
}

void DataManager::InitializeSaveData() {
  path = engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), kSaveFile);
  saveInstance = std::make_unique<SaveManager>(path, startCoins);
  coins = saveInstance->GetCoins();
  if (saveSubscriber_) return;  // once per run
  saveSubscriber_ = this;
  LevelState::OnDataSave.Subscribe(this, [this](std::shared_ptr<LevelInfo> data) { SaveGameState(std::move(data)); });
}

CurrentTask DataManager::GetData() { return GetData(currentDir); }

CurrentTask DataManager::GetData(const std::string& dirName) {
  currentDir = dirName;
  if (!levelsData) throw std::runtime_error("no puzzles are loaded");
  if (!saveInstance) throw std::runtime_error("the progress store is not open");

  static const std::vector<size_t> kNone;
  const std::vector<size_t>* found = CategoriesNamed(currentDir);
  const std::vector<size_t>& matches = found ? *found : kNone;
  // With a repeated key every match is applied in turn, so the last one wins.
  for (size_t index : matches) {
    const TasksDictionary& category = (*levelsData)[index];
    dictionary.gameType = category.gameType;
    dictionary.localizedDir = category.localizedName;
  }

  std::shared_ptr<LevelInfo> saved = saveInstance->GetDirectoryState(currentDir);
  dictionary.savedData = saved;
  dictionary.currentDir = currentDir;

  for (size_t index : matches) {
    const TasksDictionary& category = (*levelsData)[index];
    const auto count = static_cast<int32_t>(category.Levels.size());
    if (saved->currentLevel > count) {
      // Finished: the level fields stay those of the previous resolution.
      dictionary.dirLength = count;
      continue;
    }
    // A damaged record below level 1 plays from the start (the store warned).
    const TaskExample& level = category.Levels[static_cast<size_t>(saved->LevelToPlay() - 1)];
    dictionary.rightAnswer = level.rightAnswer;
    dictionary.levelCost = level.cost == 0 ? defaultWinCoins : level.cost;
    dictionary.imageText = level.imageText;
    dictionary.openLetterFieldsIndexes = level.openRange;
    dictionary.dirLength = count;
  }
  return dictionary;
}

std::vector<TaskExample>* DataManager::GetTasksInfo(const std::string& dirname) {
  const std::vector<size_t>* matches = CategoriesNamed(dirname);
  return matches ? &(*levelsData)[matches->front()].Levels : nullptr;
}

const std::vector<size_t>* DataManager::CategoriesNamed(const std::string& key) const {
  if (!levelsData || levelsData->empty()) return nullptr;
  // Made again whenever the catalogue was replaced.
  if (indexedData_ != levelsData->data() || indexedSize_ != levelsData->size()) {
    byKey_.clear();
    byKey_.reserve(levelsData->size());
    for (size_t i = 0; i < levelsData->size(); ++i) byKey_[(*levelsData)[i].name].push_back(i);
    indexedData_ = levelsData->data();
    indexedSize_ = levelsData->size();
  }
  const auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : &it->second;
}

void DataManager::SaveGameState(std::shared_ptr<LevelInfo> data) {
  if (!saveInstance) return;
  saveInstance->SetDirectoryState(std::move(data));
  if (saveInstance->Save(path)) unsavedChanges_ = false;
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveUnlessPuzzleOpen();
}

void DataManager::OnApplicationQuit() { SaveUnlessPuzzleOpen(); }

void DataManager::SaveUnlessPuzzleOpen() {
  if (LevelState::openPuzzles > 0) return;
  SaveUnsavedChanges();
}

void DataManager::SaveUnsavedChanges() {
  if (!unsavedChanges_ || !saveInstance) return;
  if (saveInstance->Save(path)) unsavedChanges_ = false;
}

void DataManager::SetBalance(int32_t value) {
  coins = value;
  unsavedChanges_ = true;
  if (saveInstance) saveInstance->SetCoinsData(coins);
}

void DataManager::EarnCoins(int value) {
  SetBalance(CoinBalance::Add(coins, value));
  coins::RefreshCounter();
  coinsUpdated.Raise();
}

void DataManager::OweCoins(int value) {
  if (value <= 0 || !saveInstance) return;
  saveInstance->owedCoins = CoinBalance::Add(saveInstance->owedCoins, value);
  unsavedChanges_ = true;
}

void DataManager::PayOwedCoins(int value) {
  const int32_t owed = OwedCoins();
  const int32_t paid = std::clamp(value, 0, owed);
  if (saveInstance) saveInstance->owedCoins = owed - paid;
  EarnCoins(paid);
}

void DataManager::ForgiveOwedCoins(int value) {
  const int32_t owed = OwedCoins();
  if (!saveInstance || value <= 0 || owed == 0) return;
  saveInstance->owedCoins = owed - std::min(value, owed);
  unsavedChanges_ = true;
}

int32_t DataManager::OwedCoins() const { return saveInstance ? saveInstance->owedCoins : 0; }

void DataManager::SpendCoins(int hintIndex, engine::Transform* obj) {
  const auto& prices = LevelState::hintsCost;
  const bool priced = hintIndex >= 0 && static_cast<size_t>(hintIndex) < prices.size();
  SetBalance(CoinBalance::Add(coins, -int64_t{priced ? prices[static_cast<size_t>(hintIndex)] : 0}));
  if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound("coins");
  coins::RefreshCounter();
  if (obj) coins::PulseCounter(obj);
}

void DataManager::ZeroingHintAfterLanguageChanged() {
  if (!saveInstance) return;
  saveInstance->ZeroingLetters();
  saveInstance->Save(path);
}

std::vector<std::string> DataManager::GetUnlockedDirs() const {
  std::vector<std::string> opened;
  if (levelsData)
    for (const TasksDictionary& category : *levelsData)
      if (category.orderNumber <= unlockedAtStart) opened.push_back(category.name);
  // Records of another language's categories (or of categories gone from
  // the content) neither open nor finish anything here.
  if (saveInstance && levelsData)
    for (std::string& key : saveInstance->GetUnlockedDirectories())
      if (CategoriesNamed(key)) opened.push_back(std::move(key));
  return opened;
}

void DataManager::UnlockNextLevels(const std::vector<std::string>& opened,
                                   const std::vector<const TasksDictionary*>& sorted) {
  if (!saveInstance) return;
  std::unordered_set<std::string> skip(opened.begin(), opened.end());
  int taken = 0;
  for (const TasksDictionary* category : sorted) {
    if (taken >= unlockStep) break;
    if (!category || !skip.insert(category->name).second) continue;
    // Not opened, so not stored: this stores a fresh level-1 record.
    saveInstance->SetDirectoryState(saveInstance->GetDirectoryState(category->name));
    unsavedChanges_ = true;
    ++taken;
  }
}

std::vector<const TasksDictionary*> DataManager::SortedCategories() const {
  std::vector<const TasksDictionary*> sorted;
  if (!levelsData) return sorted;
  sorted.reserve(levelsData->size());
  for (const TasksDictionary& category : *levelsData) sorted.push_back(&category);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TasksDictionary* a, const TasksDictionary* b) { return a->orderNumber < b->orderNumber; });
  return sorted;
}

bool DataManager::AreDirsCompleted(const std::vector<std::string>& opened) {
  for (const std::string& key : opened) {
    const CurrentTask task = GetData(key);
    if (task.dirLength == 0) continue;  // nothing to play: finished
    // As a fraction, so a level number past the end still counts as finished.
    const double played = static_cast<double>(task.savedData->LevelToPlay() - 1) / task.dirLength;
    if (played < 1) return false;
  }
  return true;
}

std::optional<std::vector<std::string>> DataManager::ApplyUnlockingRule() {
  if (!enableLevelLocking) return std::nullopt;
  const std::vector<const TasksDictionary*> sorted = SortedCategories();
  std::vector<std::string> opened = GetUnlockedDirs();
  if (AreDirsCompleted(opened)) {
    UnlockNextLevels(opened, sorted);
    opened = GetUnlockedDirs();
  }
  return opened;
}

void DataManager::SetVibrate() {
  Prefs().SetInt(VIBRATEPPSKEY, IsVibrate() != 1 ? 1 : 0);
  if (IsVibrate() == 1) platform::Services::GetVibration().PlayPredefined(3);
}

int DataManager::IsVibrate() const { return Prefs().GetInt(VIBRATEPPSKEY, kSwitchDefault); }

void DataManager::SetTaptic() {
  Prefs().SetInt(TAPTICPPSKEY, IsTaptic() != 1 ? 1 : 0);
  if (IsTaptic() == 1) platform::Services::GetVibration().HapticImpactHeavy();
}

int DataManager::IsTaptic() const { return Prefs().GetInt(TAPTICPPSKEY, kSwitchDefault); }

void DataManager::SetPrivacy(bool value) { Prefs().SetInt(PRIVACYPPSKEY, value ? 1 : 0); }

bool DataManager::ShowPrivacy() const { return Prefs().GetInt(PRIVACYPPSKEY, kSwitchDefault) == 1; }

}  // namespace game
