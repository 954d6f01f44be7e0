/*
 * Runs the hub's start-up and its later requests. Awake loads the chosen language's content, then
 * opens the save and attaches the coin ledger to its store; a failed content load does not keep
 * the save from opening. TryGetData joins a category with its saved record in dictionary_, and
 * GetData and AreDirsCompleted go through it, so they move currentDir too. Coin changes and newly
 * opened categories stay in memory until a later write, at the latest the one on pause or quit.
 */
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
#include "game/data/CoinCounter.h"
#include "game/data/ContentFiles.h"
#include "game/data/ContentReader.h"
#include "game/data/LevelState.h"
#include "game/data/MusicManager.h"
#include "game/data/ReaderChoices.h"

namespace game {
namespace {

constexpr const char* kSaveFile = "saves.json";

}  // namespace

// An instance_ left set would make the next run's hub destroy itself in Awake, and a
// saveSubscriber_ left set would make InitializeSaveData return before it subscribes.
bool DataManager::RegisterRunReset() {
  return engine::RunState::OnNewRun([] {
    instance_.Reset();
    saveSubscriber_.Reset();
    gameCount = 0;
    currentNotificationAnswer.clear();
  });
}

// The coin methods below do not mark the save themselves; this subscription is what lets
// SaveUnsavedChanges notice a new balance.
DataManager::DataManager() {
  Keep(ledger_.Changed.Subscribe([this] { progress_.MarkUnsaved(); }));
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

// Returns false in one case: fallingBack is set and a file that is not blank gave no data, so
// LoadLocalizedText goes on to the English file. True means the matter is closed: the catalogue
// was replaced, a blank file was passed over, or the error was logged. When another language's
// file gives nothing, EnsureUsable gets one try at it before a second read.
bool DataManager::LoadContentFile(const std::string& language, bool fallingBack) {
  const std::string contentPath = content::Path(language), file = content::FileName(language);
  const auto report = [&](std::string_view reason) {
    engine::Log::Error("Content file " + file + " could not be read: " + std::string(reason) +
                       (levelsData ? "; kept the puzzles loaded before" : "; no puzzles loaded"));
  };
  ContentReader::FileResult read = ContentReader::ReadFile(contentPath);
  // Another language's file is placed the first time it is chosen, and
  // put right when it is damaged or blank; the English one the loader places.
  const bool nothing = !read.data || read.data->tasksData.empty();
  if (language != content::kFallbackLanguage && nothing && content::EnsureUsable(language))
    read = ContentReader::ReadFile(contentPath);
  if (read.blank) return true;  // an empty file: keep what we have
  if (!read.data) {
    if (fallingBack) {
      engine::Log::Warning("Content file " + file + " could not be used (" + read.error +
                           "); playing the English riddles");
      return false;
    }
    report(read.unreadable
               ? (engine::FileSystem::Exists(contentPath) ? "it is not a readable file" : "the file is missing")
               : read.error);
    return true;
  }
  for (const std::string& warning : read.warnings) engine::Log::Warning(file + ": " + warning);
  catalogue_.Replace(std::move(read.data->tasksData));
  const auto& letters = read.data->randomLetters;
  engine::Log::Info("random letter list " + engine::Utf8::Encode(std::u32string_view(letters.data(), letters.size())));
  randomLetters = std::move(read.data->randomLetters);
  return true;
}

void DataManager::LoadLocalizedText(const std::string& language) {
  const std::string chosen = content::Usable(language);
  // A language whose file cannot be used plays the English riddles, never nothing.
  if (chosen != content::kFallbackLanguage && LoadContentFile(chosen, true)) return;
  // Reached for English itself or after another language failed. No further fallback remains, so a
  // fault here is logged as an error.
  LoadContentFile(content::kFallbackLanguage, false);
}

void DataManager::InitializeSaveData() {
  // Open comes first because Attach takes the store. The guard below covers only the subscription:
  // a second subscriber would store and write each record twice.
  progress_.Open(engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), kSaveFile), startCoins);
  ledger_.Attach(progress_.Store());
  if (saveSubscriber_) return;  // once per run
  saveSubscriber_ = this;
  Keep(LevelState::OnDataSave.Subscribe([this](std::shared_ptr<LevelInfo> data) { SaveGameState(std::move(data)); }));
}

CurrentTask DataManager::GetData() { return GetData(currentDir); }

CurrentTask DataManager::GetData(const std::string& dirName) {
  if (std::optional<CurrentTask> task = TryGetData(dirName)) return *std::move(task);
  throw std::runtime_error(levelsData ? "the progress store is not open" : "no puzzles are loaded");
}

std::optional<CurrentTask> DataManager::TryGetData() { return TryGetData(currentDir); }

// dictionary_ is filled over the previous result, not cleared. A key without a category changes
// only savedData and currentDir; the rest, dirLength included, stays from the call before.
// currentDir is set ahead of the checks, so it moves even when nothing is returned.
std::optional<CurrentTask> DataManager::TryGetData(const std::string& dirName) {
  currentDir = dirName;
  const SaveManager* store = progress_.Store();
  if (!levelsData || !store) return std::nullopt;

  static const std::vector<size_t> kNone;
  const std::vector<size_t>* found = catalogue_.Named(currentDir);
  const std::vector<size_t>& matches = found ? *found : kNone;
  // With a repeated key every match is applied in turn, so the last one wins.
  for (size_t index : matches) {
    const TasksDictionary& category = catalogue_.At(index);
    dictionary_.gameType = category.gameType;
    dictionary_.localizedDir = category.localizedName;
  }

  std::shared_ptr<LevelInfo> saved = store->GetDirectoryState(currentDir);
  dictionary_.savedData = saved;
  dictionary_.currentDir = currentDir;

  for (size_t index : matches) {
    const TasksDictionary& category = catalogue_.At(index);
    const auto count = static_cast<int32_t>(category.Levels.size());
    // currentLevel counts from 1 and passes the count once the category is done. With 10 levels,
    // 10 plays Levels[9], while 11 sets dirLength to 10 and skips the rest.
    if (saved->currentLevel > count) {
      // Finished: the level fields stay those of the previous resolution.
      dictionary_.dirLength = count;
      continue;
    }
    // A damaged record below level 1 plays from the start (the store warned).
    const TaskExample& level = category.Levels[static_cast<size_t>(saved->LevelToPlay() - 1)];
    dictionary_.rightAnswer = level.rightAnswer;
    dictionary_.levelCost = level.cost == 0 ? defaultWinCoins : level.cost;
    dictionary_.imageText = level.imageText;
    dictionary_.openLetterFieldsIndexes = level.openRange;
    dictionary_.dirLength = count;
  }
  return dictionary_;
}

std::vector<TaskExample>* DataManager::GetTasksInfo(const std::string& dirname) { return catalogue_.LevelsOf(dirname); }

void DataManager::SaveGameState(std::shared_ptr<LevelInfo> data) { progress_.StoreAndWrite(std::move(data)); }

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveUnlessPuzzleOpen();
}

void DataManager::OnApplicationQuit() { SaveUnlessPuzzleOpen(); }

void DataManager::SaveUnlessPuzzleOpen() {
  if (LevelState::PuzzleOpen()) return;
  SaveUnsavedChanges();
}

void DataManager::SaveUnsavedChanges() { progress_.WriteIfUnsaved(); }

void DataManager::EarnCoins(int value) {
  // The balance changes first, so the counter and the coinsUpdated subscribers run after it holds
  // the new amount.
  ledger_.Add(value);
  coins::RefreshCounter();
  coinsUpdated.Raise();
}

void DataManager::OweCoins(int value) { ledger_.Owe(value); }

void DataManager::PayOwedCoins(int value) {
  ledger_.PayOwed(value);
  coins::RefreshCounter();
  coinsUpdated.Raise();
}

void DataManager::ForgiveOwedCoins(int value) { ledger_.Forgive(value); }

void DataManager::SpendCoins(int hintIndex, engine::Transform* obj) {
  const auto& prices = LevelState::hintsCost;
  // The sign is tested before the cast, as -1 would turn into a huge index. A price of 25 adds
  // -25, an unpriced index adds 0. Unlike EarnCoins, this method does not raise coinsUpdated.
  const bool priced = hintIndex >= 0 && static_cast<size_t>(hintIndex) < prices.size();
  ledger_.Add(-int64_t{priced ? prices[static_cast<size_t>(hintIndex)] : 0});
  MusicManager::Play("coins");
  coins::RefreshCounter();
  if (obj) coins::PulseCounter(obj);
}

void DataManager::ZeroingHintAfterLanguageChanged() { progress_.ZeroHintsAndWrite(); }

std::vector<std::string> DataManager::GetUnlockedDirs() const {
  std::vector<std::string> opened;
  if (levelsData)
    for (const TasksDictionary& category : *levelsData)
      if (category.orderNumber <= unlockedAtStart) opened.push_back(category.name);
  // Records of another language's categories (or of categories gone from
  // the content) neither open nor finish anything here.
  if (const SaveManager* store = progress_.Store(); store && levelsData)
    for (std::string& key : store->GetUnlockedDirectories())
      if (catalogue_.Named(key)) opened.push_back(std::move(key));
  return opened;
}

void DataManager::UnlockNextLevels(const std::vector<std::string>& opened,
                                   const std::vector<const TasksDictionary*>& sorted) {
  if (!progress_.Store()) return;
  std::unordered_set<std::string> skip(opened.begin(), opened.end());
  int taken = 0;
  for (const TasksDictionary* category : sorted) {
    if (taken >= unlockStep) break;
    // insert both tests and remembers the name, so a category already open or listed twice uses up
    // no step. With unlockStep 1, a and b opened and a, b, c, d sorted, c is opened and d waits.
    if (!category || !skip.insert(category->name).second) continue;
    progress_.Open(category->name);
    ++taken;
  }
}

bool DataManager::AreDirsCompleted(const std::vector<std::string>& opened) {
  for (const std::string& key : opened) {
    const std::optional<CurrentTask> task = TryGetData(key);
    if (!task) return false;
    if (task->dirLength == 0) continue;  // nothing to play: finished
    // As a fraction, so a level number past the end still counts as finished.
    const double played = static_cast<double>(task->savedData->LevelToPlay() - 1) / task->dirLength;
    // With 10 levels, level 10 gives 0.9 and is unfinished; level 11 gives 1 and counts as
    // finished.
    if (played < 1) return false;
  }
  return true;
}

std::optional<std::vector<std::string>> DataManager::ApplyUnlockingRule() {
  if (!enableLevelLocking) return std::nullopt;
  const std::vector<const TasksDictionary*> sorted = SortedCategories();
  std::vector<std::string> opened = GetUnlockedDirs();
  // One step is taken per call: the new categories start at level 1, so the next call finds them
  // unfinished unless they have no levels. The keys are read again because the earlier list lacks
  // the ones just opened.
  if (AreDirsCompleted(opened)) {
    UnlockNextLevels(opened, sorted);
    opened = GetUnlockedDirs();
  }
  return opened;
}

}  // namespace game
