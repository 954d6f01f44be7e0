// The data folder as every way the game starts takes it, before anything
// reads or writes there: the temp files a killed write left are removed,
// a second copy of the game on the same folder is refused (an advisory lock
// held for the whole run), and a folder that cannot be written is swapped
// for a temporary copy for this run, so the game plays and says once that
// progress cannot be kept.
#pragma once

#include <string>

namespace app {

class DataFolder {
 public:
  enum class State { Kept, Unkept, Taken };

  DataFolder() = default;
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Takes the current persistent data folder; on Unkept the persistent data
  // path points at the temporary copy from then on.
  State Open();

  State state() const { return state_; }
  // The folder asked for (not the temporary copy).
  const std::string& Folder() const { return folder_; }

  // The name of the lock file in the data folder.
  static constexpr const char* kLockName = ".lock";

 private:
  State state_ = State::Kept;
  std::string folder_;
  std::string temporary_;
  int lockFd_ = -1;
};

}  // namespace app
