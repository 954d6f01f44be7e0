#include "game/data/SaveManager.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"

namespace game {
namespace {

// Local time of the running game (the simulated clock in tests), else the system's.
std::string DatedSuffix() {
  const auto now = engine::Engine::HasCurrent() ? engine::Time::Now() : std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string("corrupt-") + stamp;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

SaveManager::SaveManager(const std::string& path, int32_t startCoins) : startCoins_(startCoins) {
  saveData = LoadDataFromJson(path);
}

DataToSave SaveManager::LoadDataFromJson(const std::string& path) {
  DataToSave fresh;
  fresh.coinsCount = startCoins_;
  if (!Check(path)) return fresh;

  std::string reason;
  if (std::optional<std::string> text = engine::FileSystem::ReadAllText(path)) {
    if (std::optional<DataToSave> read = engine::Json::FromJson<DataToSave>(*text, &reason)) return std::move(*read);
  } else {
    reason = "it is not a readable file";
  }

  // Keep the damaged file for a human to look at; the next write must not replace it.
  if (std::optional<std::string> aside = engine::FileSystem::CopyAside(path, DatedSuffix())) {
    engine::Log::Error(fmt::format("Save file {} could not be read ({}); kept it as {} and started a new save",
                                   FileName(path), reason, FileName(*aside)));
  } else {
    engine::Log::Error(
        fmt::format("Save file {} could not be read ({}) nor kept aside; started a new save", FileName(path), reason));
  }
  return fresh;
}

bool SaveManager::Check(const std::string& path) const { return engine::FileSystem::Exists(path); }

bool SaveManager::Save(const std::string& path) { return SaveDataToJson(path); }

bool SaveManager::SaveDataToJson(const std::string& path) {
  std::string error;
  if (engine::FileSystem::WriteAllText(path, engine::Json::ToJson(saveData), &error)) return true;
  engine::Log::Error(fmt::format("Save file {} could not be written ({}); progress is kept until the next save",
                                 FileName(path), error));
  return false;
}

void SaveManager::SetDirectoryState(std::shared_ptr<LevelInfo> current) {
  if (!current) return;
  std::erase_if(saveData.levelsInfo, [&](const std::shared_ptr<LevelInfo>& info) {
    return info && info->directoryName == current->directoryName;
  });
  saveData.levelsInfo.push_back(std::move(current));
}

std::shared_ptr<LevelInfo> SaveManager::GetDirectoryState(const std::string& dirName) const {
  for (const auto& info : saveData.levelsInfo)
    if (info && info->directoryName == dirName) return info;
  return std::make_shared<LevelInfo>(dirName);
}

void SaveManager::SetCoinsData(int32_t coins) { saveData.coinsCount = coins; }

int32_t SaveManager::GetCoins() const { return saveData.coinsCount; }

std::vector<std::string> SaveManager::GetUnlockedDirectories() const {
  std::vector<std::string> names;
  names.reserve(saveData.levelsInfo.size());
  for (const auto& info : saveData.levelsInfo)
    if (info) names.push_back(info->directoryName);
  return names;
}

void SaveManager::ZeroingLetters() {
  for (const auto& info : saveData.levelsInfo)
    if (info) info->lettersOppened = 0;
}

}  // namespace game
