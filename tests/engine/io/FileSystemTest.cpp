/*
 * Runs the engine's file helpers against real files in a temporary folder: writing, reading,
 * listing, setting a damaged file aside and finding the data and asset folders. Tests built on the
 * fixture get a folder of their own, and TearDown clears the two path overrides, which are static
 * and would otherwise reach the next test. Starting files are mostly written with plain streams,
 * so that the helper under test does not prepare its own evidence. A folder listing after the call
 * then shows whether a temp file was left over.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "support/HostOnly.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bypasses FileSystem on purpose. The parent folder must exist already; a failed open is not
// reported here and shows only in the later checks. Binary mode keeps the bytes as given.
void WriteRaw(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

using testsupport::ScopedEnv;

class FileSystemTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so a test that stops early still leaves no path override
  // behind.
  void TearDown() override {
    FileSystem::SetPersistentDataPath("");
    FileSystem::SetAssetsPath("");
  }
  std::string At(const std::string& name) const { return FileSystem::Combine(dir.path(), name); }

  testsupport::TempDir dir;
};

TEST_F(FileSystemTest, WriteThenReadKeepsUtf8TextAndLeavesNoTempFile) {
  const std::string path = At("prefs.json");
  // Mixes two-byte Cyrillic letters, a four-byte emoji, escaped quotes and a newline, so any
  // recoding or newline change would break the comparison.
  const std::string text = "{\"name\": \"Ёжик 🦉\"}\n";
  ASSERT_TRUE(FileSystem::WriteAllText(path, text));
  EXPECT_EQ(FileSystem::ReadAllText(path), text);
  ASSERT_TRUE(FileSystem::WriteAllText(path, "second"));
  EXPECT_EQ(FileSystem::ReadAllText(path), "second");
  ASSERT_TRUE(FileSystem::WriteAllText(path, ""));
  EXPECT_EQ(FileSystem::ReadAllText(path), "");
  // Three writes to one path must leave one entry. ListFiles reports names starting with a dot
  // too, so a hidden temp file would show up here.
  EXPECT_EQ(FileSystem::ListFiles(dir.path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(FileSystemTest, ReplacingAFileKeepsItsPermissions) {
  const std::string path = At("save.json");
  WriteRaw(path, "old");
  // Narrower than the mode a new file usually gets, so a replacement created with default
  // permissions would be noticed.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(FileSystem::WriteAllText(path, "new"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileSystemTest, FailedWritesReportWhyAndLeaveNothingBehind) {
  fs::create_directory(At("folder"));
  WriteRaw(At("folder/inside.txt"), "kept");
  // Three failures: a parent folder that does not exist, a path that is itself a folder, and the
  // same folder with a trailing slash.
  for (const std::string& path : {At("missing/prefs.json"), At("folder"), At("folder/")}) {
    std::string error;
    EXPECT_FALSE(FileSystem::WriteAllText(path, "text", &error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  EXPECT_EQ(FileSystem::ReadAllText(At("folder/inside.txt")), "kept");
  // The folder itself is not listed, since ListFiles names files only; an abandoned temp file
  // would be.
  EXPECT_TRUE(FileSystem::ListFiles(dir.path()).empty());
  EXPECT_EQ(FileSystem::ListFiles(At("folder")), std::vector<std::string>{"inside.txt"});
}

// Running as root makes read-only folders useless for this, so the file
// size limit makes the write itself fail half-way, like a full disk.
TEST_F(FileSystemTest, WriteThatFailsHalfwayKeepsTheOldFile) {
  SKIP_WITHOUT_HOST("a file size limit");
  const std::string path = At("save.json");
  WriteRaw(path, "old content");
  // 262144 bytes against the 4096 allowed below, so the write starts and then runs into the limit.
  const std::string big(256 * 1024, 'x');

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = FileSystem::WriteAllText(path, big, &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and handler are put back before the first expectation, because both apply to the whole
  // process, including any report the test run writes to a file.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_NE(error.find("write"), std::string::npos) << error;
  EXPECT_EQ(FileSystem::ReadAllText(path), "old content");
  EXPECT_EQ(FileSystem::ListFiles(dir.path()), std::vector<std::string>{"save.json"});
}

TEST_F(FileSystemTest, ReadAllTextGivesNothingForMissingFilesAndFolders) {
  EXPECT_EQ(FileSystem::ReadAllText(At("nope.txt")), std::nullopt);
  // A folder exists but has no text, so Exists and ReadAllText disagree about it by design.
  EXPECT_EQ(FileSystem::ReadAllText(dir.path()), std::nullopt);
  EXPECT_FALSE(FileSystem::Exists(At("nope.txt")));
  EXPECT_TRUE(FileSystem::Exists(dir.path()));
}

// Opening a pipe for reading would wait for a writer forever.
TEST_F(FileSystemTest, ReadAllTextGivesNothingForAPipeWithoutWaiting) {
  SKIP_WITHOUT_HOST("named pipes");
  ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
  EXPECT_EQ(FileSystem::ReadAllText(At("pipe")), std::nullopt);
  // Setting aside works on a pipe as well: the old name is free afterwards, although nothing could
  // be read from it.
  EXPECT_EQ(FileSystem::CopyAside(At("pipe"), "corrupt-x"), At("pipe.corrupt-x"));
  EXPECT_FALSE(FileSystem::Exists(At("pipe")));
}

// A data file linked elsewhere (a synced folder, say) stays linked: the
// write lands in the link's target, through a chain and to a missing one.
TEST_F(FileSystemTest, AWriteThroughALinkReplacesItsTargetAndKeepsTheLink) {
  ASSERT_TRUE(FileSystem::CreateDirectories(At("elsewhere")));
  WriteRaw(At("elsewhere/saves.json"), "old");
  // A relative link target counts from the folder holding the link, not from the working
  // directory. The chain runs saves.json, middle, elsewhere/saves.json, with an absolute step
  // first and a relative one second; prefs.json points at a file that does not exist yet.
  fs::create_symlink("elsewhere/saves.json", At("middle"));
  fs::create_symlink(At("middle"), At("saves.json"));
  fs::create_symlink("elsewhere/new.json", At("prefs.json"));

  ASSERT_TRUE(FileSystem::WriteAllText(At("saves.json"), "new"));
  ASSERT_TRUE(FileSystem::WriteAllText(At("prefs.json"), "fresh"));

  // Replacing a file by renaming over the given path would turn the link into a regular file, so
  // the links are checked as well as the contents.
  EXPECT_TRUE(fs::is_symlink(At("saves.json")));
  EXPECT_TRUE(fs::is_symlink(At("middle")));
  EXPECT_TRUE(fs::is_symlink(At("prefs.json")));
  EXPECT_EQ(FileSystem::ReadAllText(At("elsewhere/saves.json")), "new");
  EXPECT_EQ(FileSystem::ReadAllText(At("elsewhere/new.json")), "fresh");
  EXPECT_EQ(FileSystem::ReadAllText(At("saves.json")), "new");

  // A link to itself never reaches a target. The write has to give up with a reason and leave the
  // link alone.
  fs::create_symlink("loop", At("loop"));
  std::string error;
  EXPECT_FALSE(FileSystem::WriteAllText(At("loop"), "x", &error));
  EXPECT_NE(error.find("cannot follow the link"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(At("loop")));
}

TEST_F(FileSystemTest, ListFilesGivesSortedNamesOfFilesOnly) {
  for (const char* name : {"b.json", "a.txt", "Ä.txt", ".hidden"}) WriteRaw(At(name), "x");
  ASSERT_TRUE(FileSystem::CreateDirectories(At("sub/deeper")));
  WriteRaw(At("sub/c.txt"), "x");
  // The order is by bytes, not by language: '.' is 0x2E, 'a' 0x61, 'b' 0x62 and the first byte of
  // 'Ä' 0xC3, which puts it last. The folder sub is not named and its c.txt is not picked up.
  EXPECT_EQ(FileSystem::ListFiles(dir.path()), (std::vector<std::string>{".hidden", "a.txt", "b.json", "Ä.txt"}));
  EXPECT_TRUE(FileSystem::ListFiles(At("missing")).empty());
}

TEST_F(FileSystemTest, CopyAsideKeepsTheDamagedFileUnderAFreshName) {
  const std::string path = At("prefs.json");
  WriteRaw(path, "{broken");
  // Despite the name the file is moved: the old path is empty afterwards, ready for a new file.
  EXPECT_EQ(FileSystem::CopyAside(path, "corrupt-20261223-104500"), path + ".corrupt-20261223-104500");
  EXPECT_FALSE(FileSystem::Exists(path));
  WriteRaw(path, "{broken again");
  // The same suffix a second time, as when two faults fall in one second, gets \"-2\" appended, so
  // the first damaged file is not overwritten.
  EXPECT_EQ(FileSystem::CopyAside(path, "corrupt-20261223-104500"), path + ".corrupt-20261223-104500-2");
  EXPECT_EQ(FileSystem::ReadAllText(path + ".corrupt-20261223-104500"), "{broken");
  EXPECT_EQ(FileSystem::ReadAllText(path + ".corrupt-20261223-104500-2"), "{broken again");
  EXPECT_EQ(FileSystem::CopyAside(At("missing.json"), "corrupt"), std::nullopt);
}

TEST_F(FileSystemTest, CombineJoinsWithOneSeparator) {
  EXPECT_EQ(FileSystem::Combine("a", "b.json"), "a/b.json");
  EXPECT_EQ(FileSystem::Combine("a/", "b.json"), "a/b.json");
  EXPECT_EQ(FileSystem::Combine("", "b.json"), "b.json");
  // An empty part on either side adds no separator, so the other part comes back unchanged.
  EXPECT_EQ(FileSystem::Combine("a", ""), "a");
  EXPECT_EQ(FileSystem::Combine("données", "été.txt"), "données/été.txt");
}

TEST_F(FileSystemTest, PersistentDataPathFollowsXdgThenHomeAndIsCreated) {
  FileSystem::SetDataFolderName("quillmere");  // as the game names it
  {
    ScopedEnv xdg("XDG_DATA_HOME", At("xdg").c_str());
    // Neither xdg nor the folder below it existed before, so asking for the path has to create
    // both levels.
    EXPECT_EQ(FileSystem::PersistentDataPath(), At("xdg/quillmere"));
    EXPECT_TRUE(fs::is_directory(At("xdg/quillmere")));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", At("home").c_str());
    EXPECT_EQ(FileSystem::PersistentDataPath(), At("home/.local/share/quillmere"));
    EXPECT_TRUE(fs::is_directory(At("home/.local/share/quillmere")));
  }
  // An explicit path wins over the environment and is used as it stands, without the data folder
  // name added.
  FileSystem::SetPersistentDataPath(At("chosen/data"));
  EXPECT_EQ(FileSystem::PersistentDataPath(), At("chosen/data"));
  EXPECT_TRUE(fs::is_directory(At("chosen/data")));
}

TEST_F(FileSystemTest, AssetFoldersHangOffTheAssetsPath) {
  // Where the default lies depends on what is installed beside the running
  // program (node's ../share, say); only that it comes back is checked.
  const std::string defaultAssets = FileSystem::AssetsPath();
  FileSystem::SetAssetsPath(At("assets"));
  EXPECT_EQ(FileSystem::AssetsPath(), At("assets"));
  EXPECT_EQ(FileSystem::ResourcesPath(), At("assets/Resources"));
  EXPECT_EQ(FileSystem::StreamingAssetsPath(), At("assets/StreamingAssets"));
  FileSystem::SetAssetsPath("");
  // Clearing the override brings back the value read before it was set.
  EXPECT_EQ(FileSystem::AssetsPath(), defaultAssets);
}

// A killed write leaves its temp file behind; the next start removes those
// whose writer is gone, and never one a living process may still own.
TEST(FileSystemTempFilesTest, OnlyTheTempFilesOfGoneWritersAreRemoved) {
  SKIP_WITHOUT_HOST("a child process");
  testsupport::TempDir dir;
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  // _exit skips the exit handlers and buffered output the child inherited from the test program,
  // which would otherwise run or print twice.
  if (gone == 0) ::_exit(0);
  // Reaping the child matters: until then it lingers as a zombie, and its process id still counts
  // as existing.
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);

  // Builds a dot, the file's name, \".tmp-\", the writer's process id and a number: for process
  // 4242, \".saves.json.tmp-4242-3\".
  const auto name = [](const char* file, long pid) { return fmt::format(".{}.tmp-{}-3", file, pid); };
  const std::vector<std::string> stale = {name("saves.json", gone), name("notifications.json", gone)};
  // The last three are near misses of the pattern: x where the process id belongs, no closing
  // number, and no leading dot. A name that does not match in full must survive, even with a dead
  // process id in it.
  const std::vector<std::string> kept = {name("saves.json", ::getpid()),  // this process: a write may be under way
                                         name("prefs.json", 1),           // a living process
                                         "saves.json",
                                         ".saves.json.tmp-x-1",
                                         ".saves.json.tmp-" + std::to_string(gone),
                                         "saves.json.tmp-1-1"};
  for (const std::string& file : stale) std::ofstream(dir.path() + "/" + file) << "{";
  for (const std::string& file : kept) std::ofstream(dir.path() + "/" + file) << "{";

  EXPECT_EQ(FileSystem::RemoveStaleTempFiles(dir.path()), 2);
  std::vector<std::string> left = kept;
  // ListFiles returns sorted names, while the list above is ordered by reason.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FileSystem::ListFiles(dir.path()), left);
}

TEST(FileSystemKeepCopyTest, CopiesBesideTheFileAndLeavesItInPlace) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/prefs.json";
  ASSERT_TRUE(FileSystem::WriteAllText(path, "{}"));
  // Unlike CopyAside, KeepCopy leaves the original readable at its path, but it picks free names
  // the same way, with \"-2\" for the second.
  EXPECT_EQ(FileSystem::KeepCopy(path, "corrupt-20261224-101500"), path + ".corrupt-20261224-101500");
  EXPECT_EQ(FileSystem::KeepCopy(path, "corrupt-20261224-101500"), path + ".corrupt-20261224-101500-2");
  EXPECT_EQ(FileSystem::ReadAllText(path), "{}");
  EXPECT_EQ(FileSystem::ReadAllText(path + ".corrupt-20261224-101500-2"), "{}");
  EXPECT_EQ(FileSystem::KeepCopy(dir.path() + "/missing.json", "x"), std::nullopt);
}

}  // namespace
}  // namespace engine
