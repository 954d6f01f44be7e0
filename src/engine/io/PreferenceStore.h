// The player's preferences: small int and string values by key, kept in a
// JSON file in the persistent data folder and written atomically on Save().
// One key holds one value of one type: setting an int replaces a string of
// the same key, and reading a key as the other type gives the default.
// A file that cannot be read, or is larger than kMaxFileBytes, is never
// dropped silently: it is moved aside with a dated name, one warning says
// so, and the store starts empty. A file of which single values had to be
// dropped is read and also kept, as a dated copy, and written back without
// them at once (one copy, however often the game starts). Reading is linear
// in the file's size.
//
// The game reaches the store through Current(); the application installs
// the one bound to its file, tests install a fresh one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  PreferenceStore() = default;  // in memory until opened
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Binds the store to filePath and replaces its values with the file's.
  // A missing file means no values; returns false only when a file was
  // there but could not be used.
  bool Open(std::string filePath);
  bool Load(std::string filePath) { return Open(std::move(filePath)); }
  const std::string& FilePath() const { return filePath_; }
  // Replaces the values with those of a preferences file's text. False when
  // the text is not a preferences file; `dropped` counts single entries
  // that were skipped (wrong type, out of range, a string under a key that
  // already holds an int).
  bool ReadText(std::string_view text, int* dropped = nullptr);

  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // For a caller that had to read a stored value as something else (a
  // damaged value put right): the file as it is on disk is kept as a dated
  // copy, with one warning, before the next write replaces it. Once per open.
  void KeepCopyOfFile(std::string_view why);

  // Writes the file if anything changed since the last save or open.
  // An unbound store has nowhere to write and just reports success.
  bool Save();
  bool IsDirty() const { return dirty_; }

  static PreferenceStore& Current();
  // nullptr goes back to the process-wide in-memory store.
  static void SetCurrent(PreferenceStore* store);

 private:
  using Value = std::variant<int, std::string>;

  void Set(std::string_view key, Value value);
  void SetAside(const std::string& reason);

  std::map<std::string, Value, std::less<>> values_;
  std::string filePath_;
  bool dirty_ = false;
  bool copyKept_ = false;  // of the file as this open found it
};

}  // namespace engine
