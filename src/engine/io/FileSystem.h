// The game's view of the disk: where persistent data and shipped assets
// live, plus small file helpers. Paths are UTF-8 std::string. Writes are
// atomic (temp file, fsync, rename) so a crash or a full disk never leaves
// a half-written save or preferences file behind. The folder settings are
// process-wide: the application sets them once from the command line and
// tests point them at a temp folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
 public:
  // The program's folder under the user's data home, and of its installed
  // assets; the application names it once at start ("app" until it does).
  static void SetDataFolderName(std::string name);
  // An empty path restores the default.
  static void SetPersistentDataPath(std::string path);
  // $XDG_DATA_HOME/<folder name>, else ~/.local/share/<folder name>; created if missing.
  static std::string PersistentDataPath();

  // An empty path restores the default.
  static void SetAssetsPath(std::string path);
  // <folder of the executable>/assets if that exists, else <prefix>/share/<folder
  // name> for an executable installed in <prefix>/bin, else ./assets.
  static std::string AssetsPath();
  static std::string StreamingAssetsPath();
  static std::string ResourcesPath();

  static std::string Combine(std::string_view a, std::string_view b);
  static bool Exists(const std::string& path);
  static bool CreateDirectories(const std::string& path);

  // nullopt when the file is missing, is not a regular file or cannot be
  // read; it never waits (a named pipe in a file's place gives nullopt).
  static std::optional<std::string> ReadAllText(const std::string& path);

  // Replaces the file atomically. On failure returns false, leaves any old
  // file untouched, removes the temp file and puts the reason in error.
  // A symbolic link is followed: its target is replaced and the link stays.
  static bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);

  // Names (not paths) of the regular files directly in dir, sorted.
  static std::vector<std::string> ListFiles(const std::string& dir);

  // Moves a damaged file out of the way to "<path>.<suffix>" (with "-2",
  // "-3"... if that name is taken) so it is kept, not overwritten. Returns
  // the new path, or nullopt if the file could be neither moved nor copied.
  static std::optional<std::string> CopyAside(const std::string& path, std::string_view suffix);
  // Copies the file to "<path>.<suffix>" (numbered the same way) and leaves
  // the original where it is: for a file still in use of which a part was
  // dropped. Returns the copy's path, or nullopt.
  static std::optional<std::string> KeepCopy(const std::string& path, std::string_view suffix);
  // "corrupt-YYYYMMDD-HHMMSS" in local time, from the running game's wall
  // clock (the simulated one in tests) or the system's: the suffix every
  // damaged file is kept under, so a second one never replaces the first.
  static std::string DamagedSuffix();

  // Removes the temp files that writes killed midway left in dir: those of
  // processes that are gone. A file whose writer may still be alive (this
  // process, or any living process with that id) stays. Returns how many
  // went.
  static int RemoveStaleTempFiles(const std::string& dir);
};

}  // namespace engine
