/*
 * Holds the player's progress in memory and moves it to and from one JSON file. Construction loads
 * the file: the text is parsed, read into records, checked for odd levels, and written back at
 * once if something had to be dropped or changed. After that, edits touch only saveData until Save
 * serializes the whole of it and writes it. Lookups by category name go through a cached index
 * that is rebuilt when the record list looks different.
 */
#include "game/data/SaveManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "game/data/CoinBalance.h"
#include "game/data/Strings.h"
#include "platform/notifications/ReminderBanner.h"

namespace game {
namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Keys this version does not know follow ours, laid out as the library
// would at that indent.
void AppendOtherKeys(const nlohmann::ordered_json& keys, std::initializer_list<std::string_view> ours,
                     std::string_view indent, std::string& out) {
  // A record or save that carries no extra keys may hold something other than an object here, and
  // then nothing is added.
  if (!keys.is_object()) return;
  for (const auto& [key, value] : keys.items()) {
    // Keys in `ours` were already written by the caller; writing them again would put duplicates
    // in the object. At least one must have been written, since each extra key starts with a
    // comma.
    if (std::find(ours.begin(), ours.end(), key) != ours.end()) continue;
    out += ",\n";
    out += indent;
    out += nlohmann::ordered_json(key).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out += ": ";
    const std::string dumped = value.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    for (char c : dumped) {
      out += c;
      if (c == '\n') out += indent;
    }
  }
}

}  // namespace

// startCoins_ has to be set before the load, which reads it for the balance of a new save.
SaveManager::SaveManager(const std::string& path, int32_t startCoins) : startCoins_(startCoins) {
  saveData = LoadDataFromJson(path);
}

DataToSave SaveManager::LoadDataFromJson(const std::string& path) {
  // Returned when there is no file or the file is unusable, and also the starting point for a
  // successful read, so a field ReadSave leaves alone keeps its starting value.
  DataToSave fresh;
  fresh.coinsCount = startCoins_;
  if (!Check(path)) return fresh;

  std::string reason;
  if (std::optional<std::string> text = engine::FileSystem::ReadAllText(path)) {
    std::optional<nlohmann::ordered_json> parsed = engine::Json::Parse(*text, &reason);
    bool repairedText = false;
    if (!parsed && engine::Json::DepthWithin(*text)) {
      // Ill-formed UTF-8 would fail the whole file; it costs only the names it is in.
      const std::string repaired = engine::Utf8::Encode(engine::Utf8::Decode(*text));
      // When decoding and encoding change nothing, bad UTF-8 was not the cause and a second parse
      // would fail the same way. This parse is not given `reason`, so the message from the first
      // failure is the one logged.
      if (repaired != *text && (parsed = engine::Json::Parse(repaired))) repairedText = true;
    }
    if (parsed) {
      // A JSON exception while reading the fields ends up in the same path as a failed parse: the
      // file is kept aside and `fresh` is returned, not a half-filled `read`.
      try {
        DataToSave read = fresh;
        std::vector<std::string> changes;
        savejson::ReadSave(*parsed, read, &changes);
        if (repairedText) {
          const std::string mark = engine::Utf8::Encode(engine::Utf8::ReplacementCharacter);
          const size_t before = read.levelsInfo.size();
          // Decoding put the replacement character where the bad bytes were, so a name containing
          // it no longer matches its category.
          std::erase_if(read.levelsInfo, [&](const std::shared_ptr<LevelInfo>& info) {
            return info->directoryName.find(mark) != std::string::npos;
          });
          // Added even when the count is 0, so a save that needed its text repaired is always
          // passed to KeepRepaired below.
          changes.push_back(fmt::format("{} record(s) with a category name that is not UTF-8 dropped",
                                        before - read.levelsInfo.size()));
          if (read.otherKeys.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).find(mark) !=
              std::string::npos)
            changes.push_back("bytes that are not UTF-8 in other keys replaced");
        }
        Repair(read, FileName(path));
        if (!changes.empty()) KeepRepaired(path, read, changes);
        return read;
      } catch (const nlohmann::json::exception& e) {
        reason = e.what();
      }
    }
  } else {
    reason = "it is not a readable file";
  }

  // Keep the damaged file for a human to look at; the next write must not replace it.
  if (std::optional<std::string> aside = engine::FileSystem::CopyAside(path, engine::FileSystem::DamagedSuffix())) {
    engine::Log::Error(fmt::format("Save file {} could not be read ({}); kept it as {} and started a new save",
                                   FileName(path), reason, FileName(*aside)));
  } else {
    engine::Log::Error(
        fmt::format("Save file {} could not be read ({}) nor kept aside; started a new save", FileName(path), reason));
  }
  return fresh;
}

void SaveManager::KeepRepaired(const std::string& path, const DataToSave& read,
                               const std::vector<std::string>& changes) {
  // The copy comes before the rewrite because the rewrite replaces the original. Without a copy
  // the method stops after the warning and leaves the file as it is, until a later Save writes
  // over it.
  const std::optional<std::string> copy = engine::FileSystem::KeepCopy(path, engine::FileSystem::DamagedSuffix());
  engine::Log::Warning(
      fmt::format("Save file {}: {}; {}", FileName(path), fmt::join(changes, "; "),
                  copy ? "kept the file as it was as " + FileName(*copy) : std::string("no copy of it could be kept")));
  // Written repaired at once, so the next start neither repairs nor copies it again.
  if (!copy) return;
  std::string error;
  // During construction saveData is not filled yet, so `read` is what gets written, with its own
  // balance and no owed coins.
  Serialize(read, read.coinsCount, text_);
  if (!engine::FileSystem::WriteAllText(path, text_, &error))
    engine::Log::Warning(fmt::format("Save file {} could not be written repaired ({})", FileName(path), error));
}

bool SaveManager::Check(const std::string& path) const { return engine::FileSystem::Exists(path); }

bool SaveManager::Save(const std::string& path) { return SaveDataToJson(path); }

// Only logs: null records are skipped, and a level of 0 or less gets one warning and stays
// unchanged in memory and in any rewritten file.
void SaveManager::Repair(DataToSave& data, const std::string& fileName) {
  // Kept as it is: the player's next progress in the category replaces it.
  for (const auto& info : data.levelsInfo)
    if (info && info->currentLevel < 1)
      engine::Log::Warning(fmt::format("Save file {}: category \"{}\" is at level {}; played from its first level",
                                       fileName, info->directoryName, info->currentLevel));
}

// The balance is a separate argument so that a caller can write a different number from the one in
// `data` without changing memory.
void SaveManager::Serialize(const DataToSave& data, int32_t coins, std::string& out) {
  // The layout of the library's dump with four spaces of indent, which
  // save files have always had.
  out.clear();
  // Appends to the same string as the += lines, so the two ways of writing can be mixed and the
  // text stays in order.
  auto to = std::back_inserter(out);
  fmt::format_to(to, "{{\n    \"coinsCount\": {},\n    \"levelsInfo\": [", coins);
  bool first = true;
  // `first` changes only once a record is really written, so null records at the front do not
  // leave a stray comma.
  for (const auto& info : data.levelsInfo) {
    if (!info) continue;
    out += first ? "\n        {\n            \"directoryName\": " : ",\n        {\n            \"directoryName\": ";
    first = false;
    // Plain printable ASCII is written as it is; anything else goes through
    // the library's own escaping (and its repair of bad UTF-8).
    const std::string& name = info->directoryName;
    // Bytes of 0x80 and above fail this test whether char is signed (they are negative) or
    // unsigned (they exceed 0x7E), so they reach the library's escaping.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; })) {
      out += '"';
      out += name;
      out += '"';
    } else {
      out += nlohmann::ordered_json(name).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    fmt::format_to(to,
                   ",\n            \"currentLevel\": {},\n            \"lettersOppened\": {},\n            "
                   "\"isLettersRemoved\": {}",
                   info->currentLevel, info->lettersOppened, info->isLettersRemoved);
    // Three cases: unset leaves the key out, empty gives [], and values such as 2 and 5 go one to
    // a line, as the library's indented dump lays them out.
    if (const auto& revealed = info->revealedLettersIndex) {
      if (revealed->empty())
        out += ",\n            \"revealedLettersIndex\": []";
      else
        fmt::format_to(to, ",\n            \"revealedLettersIndex\": [\n                {}\n            ]",
                       fmt::join(*revealed, ",\n                "));
    }
    // A field written above must also be named in this list, or a copy of it in otherKeys would
    // appear twice.
    AppendOtherKeys(info->otherKeys,
                    {"directoryName", "currentLevel", "lettersOppened", "isLettersRemoved", "revealedLettersIndex"},
                    "            ", out);
    out += "\n        }";
  }
  // With no record written the bracket closes on the same line, giving [] as the library does for
  // an empty array.
  out += first ? "]" : "\n    ]";
  AppendOtherKeys(data.otherKeys, {"coinsCount", "levelsInfo"}, "    ", out);
  out += "\n}";
}

// Owed coins go only into the text: a balance of 100 with 25 owed is written as 125 while saveData
// still says 100. Once the coins land, the owner has to clear the owed amount, or the next save
// counts them again.
bool SaveManager::SaveDataToJson(const std::string& path) {
  std::string error;
  // Coins owed by a flight still in the air count as the player's already.
  Serialize(saveData, owedCoins_ != 0 ? CoinBalance::Add(saveData.coinsCount, owedCoins_) : saveData.coinsCount, text_);
  if (engine::FileSystem::WriteAllText(path, text_, &error)) {
    // The first success after a failure ends the run of failures, so a later failure shows the
    // banner again.
    if (writeFailing_) {
      writeFailing_ = false;
      engine::Log::Info(fmt::format("Save file {} is written again", FileName(path)));
      if (engine::Engine::HasCurrent()) platform::WithdrawFromReminderBanner(strings::Say("storage.failing"));
    }
    return true;
  }
  engine::Log::Error(fmt::format("Save file {} could not be written ({}); progress is kept until the next save",
                                 FileName(path), error));
  // Said once while writes keep failing (a full disk, say), not at every write.
  if (!writeFailing_ && engine::Engine::HasCurrent())
    platform::ShowReminderBanner({"Quillmere", strings::Say("storage.failing"), {}});
  // Set after the banner check, which would otherwise never pass. It is set without a running
  // engine too, so that run of failures then stays without a banner.
  writeFailing_ = true;
  return false;
}

// Storing A into [A, B] gives [B, A]. `current` is held by value, so a record that is already in
// the list survives its own removal.
void SaveManager::SetDirectoryState(std::shared_ptr<LevelInfo> current) {
  if (!current) return;
  std::erase_if(saveData.levelsInfo, [&](const std::shared_ptr<LevelInfo>& info) {
    return info && info->directoryName == current->directoryName;
  });
  saveData.levelsInfo.push_back(std::move(current));
  // Forces the next FirstRecord to rebuild its index.
  indexedData_ = nullptr;
}

// The result points into saveData.levelsInfo and holds only until that list changes.
const std::shared_ptr<LevelInfo>* SaveManager::FirstRecord(const std::string& dirName) const {
  const auto& records = saveData.levelsInfo;
  if (records.empty()) return nullptr;
  // saveData is public, so the list can change without SetDirectoryState. Comparing its address,
  // size, first and last record is a cheap way to notice that without walking it.
  if (indexedData_ != records.data() || indexedSize_ != records.size() || indexedFront_ != records.front().get() ||
      indexedBack_ != records.back().get()) {
    firstRecord_.clear();
    firstRecord_.reserve(records.size());
    // emplace keeps the entry already there, so for a name at positions 0 and 3 the index holds 0,
    // the first record.
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i]) firstRecord_.emplace(records[i]->directoryName, i);
    indexedData_ = records.data();
    indexedSize_ = records.size();
    indexedFront_ = records.front().get();
    indexedBack_ = records.back().get();
  }
  const auto it = firstRecord_.find(dirName);
  if (it == firstRecord_.end()) return nullptr;
  const auto& record = records[it->second];
  if (record && record->directoryName == dirName) return &record;
  // A record renamed in place: the list is walked as it is.
  indexedData_ = nullptr;
  for (const auto& info : records)
    if (info && info->directoryName == dirName) return &info;
  return nullptr;
}

// A stored record is handed out itself, not as a copy, so a caller's edits are part of the next
// save. A fresh one is lost unless it is passed to SetDirectoryState.
std::shared_ptr<LevelInfo> SaveManager::GetDirectoryState(const std::string& dirName) const {
  if (const std::shared_ptr<LevelInfo>* record = FirstRecord(dirName)) return *record;
  return std::make_shared<LevelInfo>(dirName);
}

void SaveManager::SetCoinsData(int32_t coins) { saveData.coinsCount = coins; }

int32_t SaveManager::GetCoins() const { return saveData.coinsCount; }

// Names come in list order, with the most recently stored category last.
std::vector<std::string> SaveManager::GetUnlockedDirectories() const {
  std::vector<std::string> names;
  names.reserve(saveData.levelsInfo.size());
  for (const auto& info : saveData.levelsInfo)
    if (info) names.push_back(info->directoryName);
  return names;
}

// Changes memory only; the caller has to save afterwards.
void SaveManager::ZeroingLetters() {
  for (const auto& info : saveData.levelsInfo)
    if (info) info->lettersOppened = 0;
}

}  // namespace game
