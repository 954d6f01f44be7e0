/*
 * Finds the data and assets folders and does the disk work behind reading, replacing, listing and
 * setting aside files. The folder settings sit in one mutex-guarded object that the setters fill
 * and the path getters read; the file helpers work on the paths they are given. A write resolves
 * links, fills and syncs a temp file in the target's folder, renames it over the target and then
 * syncs the folder. The temp name carries the writer's process id, which the stale-file sweep
 * parses back to tell leftovers from writes still in progress.
 */
#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// A write's temp file is ".<name>.tmp-<pid>-<n>" beside its target.
constexpr std::string_view kTempMark = ".tmp-";

// Read and changed only with the mutex held; an empty override means the default applies.
struct Config {
  std::mutex mutex;
  std::string folderName = "app";
  std::string persistentOverride;
  std::string assetsOverride;
  // Keeps the folder name in force at the first AssetsPath call, so SetDataFolderName has to come
  // before that.
  std::string assetsDefault;  // found once, the executable does not move
};

Config& Settings() {
  static Config config;
  return config;
}

// Takes the error number as an argument, so a caller that must clean up first can save errno and
// still report the original cause.
std::string Reason(std::string_view what, const fs::path& path, int error) {
  return fmt::format("cannot {} {}: {}", what, path.string(), std::generic_category().message(error));
}

std::string DefaultPersistentPath(const std::string& folderName) {
  // XDG says relative values are to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / folderName).string();
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    // getpwuid hands back storage a later call may overwrite, so the folder is copied out at once.
    home = user->pw_dir;
  } else {
    home = ".";
  }
  return (fs::path(home) / ".local" / "share" / folderName).string();
}

// Beside the executable (a build folder links them there), or where an
// installation puts them: <prefix>/bin/<program> reads <prefix>/share/<name>.
std::string FindDefaultAssets(const std::string& folderName) {
  std::error_code ec;
#ifdef __EMSCRIPTEN__
  // A page preloads them here; the unit tests under node read the sources'.
  if (fs::is_directory("/assets", ec)) return "/assets";
#endif
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/bin/game this tries /opt/bin/assets first, then /opt/share/<folder name>.
    const fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    const fs::path installed = exe.parent_path().parent_path() / "share" / folderName;
    if (fs::is_directory(installed, ec)) return installed.string();
  }
#ifdef ENGINE_SOURCE_ASSETS
  return ENGINE_SOURCE_ASSETS;
#else
  return (fs::current_path(ec) / "assets").string();
#endif
}

#ifdef __EMSCRIPTEN__
// The page keeps the data folder in the browser's storage; every finished
// write tells it which file changed (the page batches the flushes).
// clang-format off
EM_JS(void, FlushBrowserStorage, (const char* path), {
  if (Module.onFileWritten) Module.onFileWritten(UTF8ToString(path));
});
// clang-format on
#endif

// Makes the rename itself durable; some file systems refuse fsync on a folder.
void SyncDirectory(fs::path dir) {
  // The parent of a bare name such as "prefs.json" is empty, and open would refuse an empty path.
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the rename has taken effect, so a failure here costs only the promise that it survives
  // a power loss; it is not reported as a failed write.
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    Log::Warning(Reason("sync folder", dir, errno));
  }
  ::close(fd);
}

// write may take only part of the text: if 4 of 10 bytes go out, the view shrinks to the other 6
// and the loop goes on. On false, errno holds the cause.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // No progress without an error would loop forever, so it is turned into a failure with an
    // errno the caller can print.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file a path names once its symbolic links are followed; a link to
// nowhere gives the path its target would have.
std::optional<fs::path> FollowLinks(const fs::path& path, std::string* error) {
  constexpr int kMaxLinks = 40;  // as the kernel allows
  fs::path at = path;
  // A chain of 40 links still resolves, since the last round checks the path reached after the
  // fortieth. A loop of links runs out of rounds and ends as ELOOP.
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    std::error_code ec;
    // A missing path is not a symlink either, so a file yet to be created comes back unchanged.
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) {
      *error = Reason("follow the link", at, ec.value());
      return std::nullopt;
    }
    // A relative target counts from the link's own folder: /a/b pointing to ../c gives /a/../c.
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  *error = Reason("follow the link", path, ELOOP);
  return std::nullopt;
}

}  // namespace

void FileSystem::SetDataFolderName(std::string name) {
  Config& config = Settings();
  std::lock_guard lock(config.mutex);
  config.folderName = std::move(name);
}

void FileSystem::SetPersistentDataPath(std::string path) {
  Config& config = Settings();
  std::lock_guard lock(config.mutex);
  config.persistentOverride = std::move(path);
}

// The lock covers only the choice of path, not the disk work. The folder is checked on each call,
// so one deleted meanwhile is made again, and the path is returned even if that fails.
std::string FileSystem::PersistentDataPath() {
  std::string path;
  {
    Config& config = Settings();
    std::lock_guard lock(config.mutex);
    path = config.persistentOverride.empty() ? DefaultPersistentPath(config.folderName) : config.persistentOverride;
  }
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    fs::create_directories(path, ec);
    if (ec) Log::Warning(fmt::format("cannot create data folder {}: {}", path, ec.message()));
  }
  return path;
}

void FileSystem::SetAssetsPath(std::string path) {
  Config& config = Settings();
  std::lock_guard lock(config.mutex);
  config.assetsOverride = std::move(path);
}

std::string FileSystem::AssetsPath() {
  Config& config = Settings();
  std::lock_guard lock(config.mutex);
  if (!config.assetsOverride.empty()) return config.assetsOverride;
  // Searched under the lock, so concurrent first callers get the same cached answer.
  if (config.assetsDefault.empty()) config.assetsDefault = FindDefaultAssets(config.folderName);
  return config.assetsDefault;
}

std::string FileSystem::StreamingAssetsPath() { return Combine(AssetsPath(), "StreamingAssets"); }

std::string FileSystem::ResourcesPath() { return Combine(AssetsPath(), "Resources"); }

// Joining an empty second part would add a trailing slash, hence the early returns. An absolute b
// replaces a: "/x" and "/y" give "/y".
std::string FileSystem::Combine(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  return (fs::path(a) / fs::path(b)).string();
}

bool FileSystem::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool FileSystem::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so its result is ignored
  // and the outcome is checked instead.
  return !ec && fs::is_directory(path, ec);
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path) {
  // Non-blocking: a named pipe or a device put in a file's place must not
  // hold the start; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced in between.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  // The size is only a hint to save reallocations; the loop reads until end of file, so a file
  // that grows or shrinks meanwhile does no harm to the result's length.
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text, std::string* error) {
  auto fail = [error](std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
  };
  // A linked file is written where the link points, so the link stays one.
  std::string linkError;
  const std::optional<fs::path> resolved = FollowLinks(path, &linkError);
  if (!resolved) return fail(linkError);
  const fs::path target = *resolved;
  const fs::path name = target.filename();
  // A path ending in a slash has an empty file name and is refused here, before a temp file is
  // made.
  if (name.empty() || name == "." || name == "..") return fail("not a file path: " + path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";

  // Same folder as the target so the rename never crosses file systems.
  static std::atomic<unsigned> counter{0};
  // The process id separates processes and the counter separates threads and repeated writes: the
  // third write by process 812 to prefs.json uses ".prefs.json.tmp-812-3". TempFileWriter parses
  // this form, so the two must change together.
  const fs::path temp = dir / fmt::format(".{}{}{}-{}", name.string(), kTempMark, ::getpid(), ++counter);
  // O_EXCL makes an existing file of that name an error instead of writing into it.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail(Reason("create", temp, errno));

  auto abandon = [&](std::string_view what) {
    // Saved first because close and unlink may overwrite errno.
    const int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(Reason(what, temp, saved));
  };

  // A replaced file keeps its permissions.
  struct stat old {};
  // Set before the rename, so the target never appears with the temp file's default permissions.
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  if (!WriteAll(fd, text)) return abandon("write");
  // The data must be on disk before the rename; otherwise a power loss could leave the new name on
  // an empty or partial file.
  if (::fsync(fd) != 0) return abandon("sync");
  // Some file systems report a failed write only at close. The descriptor must not be closed a
  // second time, so this path does not use abandon.
  if (::close(fd) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    return fail(Reason("close", temp, saved));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    return fail(Reason("replace", target, saved));
  }
  SyncDirectory(dir);
#ifdef __EMSCRIPTEN__
  FlushBrowserStorage(target.c_str());
#endif
  return true;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
    // loop.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Tries "a.bad", then "a.bad-2", "a.bad-3" and so on. symlink_status does not follow links, so a
// dangling link also counts as a taken name.
std::string FreeAsideName(const std::string& path, std::string_view suffix) {
  std::error_code ec;
  const std::string base = fmt::format("{}.{}", path, suffix);
  std::string aside = base;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = fmt::format("{}-{}", base, n);
  return aside;
}

// The writer's process id of a temp file name, or 0 when it is not one of ours.
pid_t TempFileWriter(std::string_view name) {
  if (!name.starts_with('.')) return 0;
  // Searched from the end, because the target's own name may contain the mark. At least one
  // character must stand between the leading dot and the mark.
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark <= 1) return 0;
  std::string_view rest = name.substr(mark + kTempMark.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash + 1 >= rest.size()) return 0;
  long pid = 0;
  unsigned serial = 0;
  const std::string_view pidText = rest.substr(0, dash);
  const std::string_view serialText = rest.substr(dash + 1);
  const auto [pidEnd, pidError] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
  const auto [serialEnd, serialError] =
      std::from_chars(serialText.data(), serialText.data() + serialText.size(), serial);
  // Both numbers must fill their whole part, so "812-3" is accepted but "81x-3" and "812-3.bak"
  // are not. A zero id is refused because kill would take it as the caller's process group.
  if (pidError != std::errc() || pidEnd != pidText.data() + pidText.size() || pid <= 0) return 0;
  if (serialError != std::errc() || serialEnd != serialText.data() + serialText.size()) return 0;
  return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only tests the id. Any error but ESRCH counts as alive, so a
// doubtful file is kept.
bool ProcessMayBeAlive(pid_t pid) {
  if (pid == ::getpid()) return true;
  // EPERM: alive, just not ours to signal.
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

std::optional<std::string> FileSystem::CopyAside(const std::string& path, std::string_view suffix) {
  std::error_code ec;
  // Looks at the path itself, so a link is moved as a link, even one that leads nowhere.
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  const std::string aside = FreeAsideName(path, suffix);

  if (::rename(path.c_str(), aside.c_str()) == 0) {
    SyncDirectory(fs::path(aside).parent_path());
    return aside;
  }
  // Reached when the rename is refused; the original then stays in place beside the copy.
  fs::copy_file(path, aside, fs::copy_options::none, ec);
  if (ec) return std::nullopt;
  return aside;
}

std::optional<std::string> FileSystem::KeepCopy(const std::string& path, std::string_view suffix) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const std::string copy = FreeAsideName(path, suffix);
  fs::copy_file(path, copy, fs::copy_options::none, ec);
  if (ec) return std::nullopt;
  return copy;
}

std::string FileSystem::DamagedSuffix() {
  // Time::Now is asked only while an engine is current; without one the system clock serves.
  const auto now = Engine::HasCurrent() ? Time::Now() : std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  const std::size_t size = std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return "corrupt-" + std::string(stamp, size);
}

int FileSystem::RemoveStaleTempFiles(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const pid_t writer = TempFileWriter(it->path().filename().string());
    if (writer == 0 || ProcessMayBeAlive(writer)) continue;
    std::error_code removeError;
    // remove returns false for a file that is already gone, so the count holds only what this call
    // deleted.
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  if (removed > 0) Log::Info(fmt::format("Removed {} unfinished temp file(s) from {}", removed, dir));
  return removed;
}

}  // namespace engine
