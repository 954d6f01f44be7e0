#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Tried rather than asked: permissions say nothing of a read-only mount.
bool Writable(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  const std::string probe = engine::FileSystem::Combine(folder, ".write-check-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// A fresh folder holding a copy of what the unwritable one has, so the
// player's progress plays on in this run.
std::string TemporaryCopy(const std::string& folder) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "quillmere-unkept-XXXXXX").string();
  if (ec || ::mkdtemp(pattern.data()) == nullptr) return {};
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || it->path().filename().string().starts_with('.')) continue;
    fs::copy_file(it->path(), fs::path(pattern) / it->path().filename(), fileError);
  }
  return pattern;
}

}  // namespace

DataFolder::~DataFolder() {
  if (lockFd_ >= 0) ::close(lockFd_);
  if (!temporary_.empty()) {
    std::error_code ec;
    fs::remove_all(temporary_, ec);
  }
}

DataFolder::State DataFolder::Open() {
  folder_ = engine::FileSystem::PersistentDataPath();
  if (!Writable(folder_)) {
    engine::Log::Warning("The data folder " + folder_ + " cannot be written; progress will not be kept in this run");
    temporary_ = TemporaryCopy(folder_);
    if (!temporary_.empty()) engine::FileSystem::SetPersistentDataPath(temporary_);
    return state_ = State::Unkept;
  }
#ifndef __EMSCRIPTEN__
  const std::string lock = engine::FileSystem::Combine(folder_, kLockName);
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(lockFd_);
    lockFd_ = -1;
    return state_ = State::Taken;
  }
#endif
  // Writes killed midway leave their temp files; nobody else removes them.
  engine::FileSystem::RemoveStaleTempFiles(folder_);
  return state_ = State::Kept;
}

}  // namespace app
