/*
 * Maps a language to its content file and keeps a playable copy of that file in the data folder.
 * EnsureUsable has ContentReader check the cached file, then either sets a damaged one aside and
 * writes the shipped text, or passes a sound one to ReplaceEarlierEdition, which swaps it when its
 * hash is a listed edition. ReplaceWithDownload expects text that its caller has already checked.
 * Both replacements keep a copy of the old file before they write.
 */
#include "game/data/ContentFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "game/data/ContentReader.h"
#include "game/data/PreferenceKeys.h"

namespace game::content {
namespace {

// "YYYYMMDD-HHMMSS", as the damaged-file suffix dates its copies.
std::string Stamp() { return engine::FileSystem::DamagedSuffix().substr(std::string_view("corrupt-").size()); }

bool ReplaceEarlierEdition(std::string_view language, const std::optional<std::string>& shipped);

}  // namespace

std::string EditionOf(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  // The byte must be unsigned: a signed char above 0x7F would be sign-extended before the XOR and
  // give another hash. Accented letters in the riddles make such bytes common.
  for (unsigned char byte : text) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  }
  // Padded to 16 digits, because the listed editions are compared as text and one of them starts
  // with a zero.
  return fmt::format("{:016x}", hash);
}

bool IsShippedEdition(std::string_view edition) {
  return std::find(kShippedEditions.begin(), kShippedEditions.end(), edition) != kShippedEditions.end();
}

std::string Usable(std::string_view language) {
  // With a to z alone, no dot, slash or upper-case letter can reach a file name: "Deutsch" and
  // "../x" both become the fallback.
  const bool plain = !language.empty() && language.size() <= 32 &&
                     std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return plain ? std::string(language) : std::string(kFallbackLanguage);
}

std::string ChosenLanguage() {
  return Usable(engine::PreferenceStore::Current().GetString(kLanguageKey, kDefaultLanguage));
}

std::string FileName(std::string_view language) { return ShippedName(language) + ".json"; }

std::string LanguageOfFile(std::string_view fileName) {
  constexpr std::string_view prefix = "Riddles.", suffix = ".json";
  // The length test comes first because prefix and suffix can share a dot. "Riddles.json" has 12
  // characters and matches both, but is not longer than 8 + 5, so it goes to the fallback;
  // otherwise the length passed to substr would wrap below zero.
  if (fileName.size() > prefix.size() + suffix.size() && fileName.starts_with(prefix) && fileName.ends_with(suffix))
    return Usable(fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size()));
  return kFallbackLanguage;
}

std::string ShippedName(std::string_view language) {
  const std::string name = Usable(language);
  return name == kFallbackLanguage ? std::string("Riddles") : "Riddles." + name;
}

std::string Path(std::string_view language) {
  return engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), FileName(language));
}

bool EnsureUsable(std::string_view language) {
  const std::string path = Path(language), file = FileName(language);
  std::optional<std::string> shipped;
  bool loaded = false;
  // Loads the shipped text on first use and at most once; `loaded` also remembers a failed load,
  // so a missing resource is not looked up again.
  const auto Shipped = [&]() -> const std::optional<std::string>& {
    if (!loaded) shipped = engine::Resources::LoadText(ShippedName(language));
    loaded = true;
    return shipped;
  };
  if (engine::FileSystem::Exists(path)) {
    bool nothing = false;
    std::string reason = ContentReader::CheckFile(path, &nothing);
    if (reason.empty() && nothing) {
      // What we ship, however little, is what the hub is meant to read.
      if (Shipped() && engine::FileSystem::ReadAllText(path) == *Shipped()) return true;
      reason = "it holds no puzzles";
    }
    if (reason.empty()) return ReplaceEarlierEdition(language, Shipped());
    // Damaged: without a fresh copy the player would have nothing to play.
    const std::optional<std::string> aside = engine::FileSystem::CopyAside(path, engine::FileSystem::DamagedSuffix());
    // Stops before the write below, which would otherwise replace the damaged file while no copy
    // of it exists.
    if (!aside) {
      engine::Log::Error(fmt::format("The cached {} is damaged ({}) and could not be set aside", file, reason));
      return false;
    }
    engine::Log::Error(fmt::format("The cached {} is damaged ({}); kept it as {} and placed the shipped copy", file,
                                   reason, std::filesystem::path(*aside).filename().string()));
  }
  if (!Shipped()) {
    engine::Log::Error(
        fmt::format("The shipped content \"{}\" is missing; no {} was written", ShippedName(language), file));
    return false;
  }
  std::string error;
  if (!engine::FileSystem::WriteAllText(path, *shipped, &error)) {
    engine::Log::Error("Could not write " + path + ": " + error);
    return false;
  }
  return true;
}

namespace {

// Returns true on every path, since the caller has already found the cached file sound: when a
// step fails, there is still something to play.
bool ReplaceEarlierEdition(std::string_view language, const std::optional<std::string>& shipped) {
  const std::string path = Path(language), file = FileName(language);
  const std::optional<std::string> cached = engine::FileSystem::ReadAllText(path);
  // Only a copy of our own assets gives way: a download is the refresh's to judge.
  if (!cached || !shipped || *cached == *shipped || !IsShippedEdition(EditionOf(*cached))) return true;
  const std::optional<std::string> kept = engine::FileSystem::KeepCopy(path, "edition-" + Stamp());
  if (!kept) {
    engine::Log::Error(fmt::format("The cached {} is an earlier edition but could not be kept aside; it stays", file));
    return true;
  }
  std::string error;
  if (!engine::FileSystem::WriteAllText(path, *shipped, &error)) {
    engine::Log::Error("Could not write " + path + ": " + error);
    return true;  // the earlier edition is still there to play
  }
  engine::Log::Info(fmt::format("Placed the new edition of {}; kept the earlier one as {}", file,
                                std::filesystem::path(*kept).filename().string()));
  return true;
}

}  // namespace

bool ReplaceWithDownload(std::string_view language, std::string_view text) {
  const std::string path = Path(language), file = FileName(language);
  const std::string dir = engine::FileSystem::PersistentDataPath();
  const std::string copyPrefix = file + ".previous-";
  if (engine::FileSystem::Exists(path)) {
    // The new copy is made before older ones are removed, so a failure here leaves the earlier
    // copies in place.
    const std::optional<std::string> kept = engine::FileSystem::KeepCopy(path, "previous-" + Stamp());
    if (!kept) {
      engine::Log::Error(fmt::format("The cached {} could not be kept aside; the download was not used", file));
      return false;
    }
    const std::string keptName = std::filesystem::path(*kept).filename().string();
    for (const std::string& name : engine::FileSystem::ListFiles(dir)) {
      // The prefix holds the full file name, so pruning for "Riddles.json" passes over copies of
      // "Riddles.deutsch.json". A copy that cannot be removed does not stop the download from
      // being placed.
      if (!name.starts_with(copyPrefix) || name == keptName) continue;
      std::error_code ignored;
      std::filesystem::remove(engine::FileSystem::Combine(dir, name), ignored);
    }
  }
  std::string error;
  if (!engine::FileSystem::WriteAllText(path, text, &error)) {
    engine::Log::Error("Could not write " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace game::content
