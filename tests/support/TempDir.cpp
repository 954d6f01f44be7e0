#include "support/TempDir.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <random>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
  // The name carries the process, a count of this process's folders and a
  // random part, and the folder is made with mkdir, which refuses a name
  // already taken: mkdtemp alone repeats names under WebAssembly, where it
  // draws them from a millisecond clock and a reused buffer address.
  static std::atomic<std::uint64_t> made{0};
  static std::mt19937_64 random{std::random_device{}()};
  static std::mutex randomMutex;
  const std::filesystem::path root = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::uint64_t salt = 0;
    {
      std::lock_guard lock(randomMutex);
      salt = random();
    }
    const std::string name = fmt::format("quillmere-test-{}-{}-{:016x}", ::getpid(), made++, salt);
    const std::string candidate = (root / name).string();
    if (::mkdir(candidate.c_str(), 0700) == 0) {
      path_ = candidate;
      return;
    }
    if (errno != EEXIST) break;
  }
  throw std::runtime_error("cannot create a temp folder in " + root.string());
}

TempDir::~TempDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::remove_all(path_, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
  // A test may have made a folder read-only; open everything up and retry.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code ignored;
    if (fs::is_directory(it->symlink_status(ignored))) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(path_, ec);
}

}  // namespace testsupport
