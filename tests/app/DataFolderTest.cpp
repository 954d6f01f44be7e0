/*
 * Checks how the game claims, refuses or replaces its data folder, first through DataFolder inside
 * the test process and then by running the game executable as a child. The in-process tests set
 * the process-wide persistent path before Open and rely on the DataFolder's destructor to let go
 * of what it took. The child runs go through a shell pipe, through a pair of pipes that leaves the
 * process id at hand for signals, or through DrivenGame. They are judged by exit status, printed
 * text, scene contents and the files left behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "engine/io/FileSystem.h"
#include "support/DrivenGame.h"
#include "support/HostOnly.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A process id nobody runs any more: a child that has exited and been reaped.
pid_t DeadPid() {
  // Reaping is what frees the id: without the waitpid the exited child would stay a zombie and its
  // id would still count as in use. The child leaves by _exit so that it neither flushes the
  // test's buffered output a second time nor runs its exit handlers.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Leaves JSON cut off in the middle, as a writer that died halfway would. Other tests use the same
// call to put a plain file where a folder is wanted.
void Touch(const std::string& path) { std::ofstream(path) << "{\"half\":"; }

// The status is the raw wait status from pclose, so 0 means a normal exit with code 0; it stays -1
// when the pipe could not be opened.
struct GameRun {
  int status = -1;
  std::string output;
};

// The environment text goes in front of the command as shell assignments, so it reaches only that
// run. Input comes from /dev/null so the game can't wait on the test's terminal, and 2>&1 puts
// warnings and normal output into the one string that is searched. Callers wrap paths in single
// quotes, so a path must not contain one.
GameRun RunGame(const std::string& arguments, const std::string& environment = {}) {
  const std::string line =
      environment + " '" + std::string(QUILLMERE_EXE) + "' " + arguments + " --seed 2 < /dev/null 2>&1";
  GameRun run;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  run.status = ::pclose(pipe);
  return run;
}

// Each search resumes one character after the last match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class DataFolderTest : public ::testing::Test {
 protected:
  // The path is shared by the whole process, so it is reset before the next test. This body runs
  // before the `data` member is destroyed, so the path never points at a folder already removed.
  ~DataFolderTest() override { engine::FileSystem::SetPersistentDataPath(""); }
  testsupport::TempDir data;
};

TEST_F(DataFolderTest, RemovesOnlyTheTempFilesOfWritersThatAreGone) {
  SKIP_WITHOUT_HOST("a child process");
  const std::string dead = data.path() + "/.saves.json.tmp-" + std::to_string(DeadPid()) + "-1";
  // The parent process is alive and isn't this one, so its id stands for another writer still at
  // work, whose half-written file must stay.
  const std::string live = data.path() + "/.prefs.json.tmp-" + std::to_string(::getppid()) + "-1";
  Touch(dead);
  Touch(live);
  engine::FileSystem::SetPersistentDataPath(data.path());
  DataFolder folder;
  EXPECT_EQ(folder.Open(), DataFolder::State::Kept);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
}

TEST_F(DataFolderTest, ASecondTakerFindsTheFolderTakenUntilTheFirstLetsGo) {
  SKIP_WITHOUT_HOST("advisory locks");
  engine::FileSystem::SetPersistentDataPath(data.path());
  {
    // Both holders are destroyed at the end of this block, which is what lets `again` take the
    // folder below. A refused Open still reports which folder it wanted.
    DataFolder first;
    ASSERT_EQ(first.Open(), DataFolder::State::Kept);
    DataFolder second;
    EXPECT_EQ(second.Open(), DataFolder::State::Taken);
    EXPECT_EQ(second.Folder(), data.path());
  }
  DataFolder again;
  EXPECT_EQ(again.Open(), DataFolder::State::Kept);
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadePlaysFromATemporaryOneRemovedAfterwards) {
  // A plain file in the middle of the path makes creating the folder fail even for root, which
  // permission bits would not.
  const std::string blocker = data.path() + "/not-a-folder";
  Touch(blocker);
  engine::FileSystem::SetPersistentDataPath(blocker + "/quillmere");
  std::string used;
  {
    DataFolder folder;
    EXPECT_EQ(folder.Open(), DataFolder::State::Unkept);
    // The replacement's path has to be read while the folder is open, because its removal is
    // checked after the block has destroyed the DataFolder.
    used = engine::FileSystem::PersistentDataPath();
    EXPECT_NE(used, blocker + "/quillmere");
    EXPECT_TRUE(engine::FileSystem::WriteAllText(used + "/saves.json", "{}"));
  }
  EXPECT_FALSE(fs::exists(used));
}

TEST_F(DataFolderTest, AReadOnlyFolderPlaysOnACopyOfItsFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  engine::FileSystem::WriteAllText(data.path() + "/saves.json", R"({"coins":7})");
  // Read and execute let the files be listed and opened, but without write nothing can be created
  // in the folder. The save must therefore be written before this line.
  fs::permissions(data.path(), fs::perms::owner_read | fs::perms::owner_exec);
  engine::FileSystem::SetPersistentDataPath(data.path());
  {
    DataFolder folder;
    EXPECT_EQ(folder.Open(), DataFolder::State::Unkept);
    const std::string used = engine::FileSystem::PersistentDataPath();
    EXPECT_NE(used, data.path());
    EXPECT_EQ(engine::FileSystem::ReadAllText(used + "/saves.json").value_or(""), R"({"coins":7})");
  }
  // Write permission has to come back before the TempDir is destroyed, or the save inside could
  // not be deleted.
  fs::permissions(data.path(), fs::perms::owner_all);
}

// Every way the game starts takes the folder the same way.
TEST(GameStartTest, EveryModeRemovesStaleTempFilesAndRefusesATakenFolder) {
  SKIP_WITHOUT_HOST("a child process");
  for (const char* mode : {"--headless", "--drive --headless"}) {
    testsupport::TempDir data;
    const std::string stale = data.path() + "/.saves.json.tmp-" + std::to_string(DeadPid()) + "-3";
    Touch(stale);
    const GameRun run = RunGame(std::string(mode) + " --data-dir '" + data.path() + "'");
    EXPECT_EQ(run.status, 0) << mode << "\n" << run.output;
    EXPECT_FALSE(fs::exists(stale)) << mode;

    // The test process now holds the folder itself, so the second run meets a holder in another
    // process and must exit with an error that says so.
    engine::FileSystem::SetPersistentDataPath(data.path());
    DataFolder held;
    ASSERT_EQ(held.Open(), DataFolder::State::Kept);
    const GameRun second = RunGame(std::string(mode) + " --data-dir '" + data.path() + "'");
    EXPECT_NE(second.status, 0) << mode;
    EXPECT_NE(second.output.find("is in use by another copy of Quillmere"), std::string::npos) << second.output;
    // No fixture resets the shared path for these tests, so each round does it before its
    // temporary folder goes.
    engine::FileSystem::SetPersistentDataPath("");
  }
}

TEST(GameStartTest, ADataFolderThatCannotBeMadeStillPlaysAndSaysSoOnce) {
  SKIP_WITHOUT_HOST("a child process");
  testsupport::TempDir home;
  const std::string blocker = home.path() + "/share";
  Touch(blocker);
  // XDG_DATA_HOME names a plain file and no --data-dir is given, so the default folder can't be
  // made. The run must still succeed, warn a single time and not go on to report failed saves.
  const GameRun run = RunGame("--headless", "XDG_DATA_HOME='" + blocker + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Occurrences(run.output, "cannot be written"), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "could not be saved"), 0u) << run.output;
  EXPECT_NE(run.output.find("reached scene PrivacyPolicy"), std::string::npos) << run.output;
}

// A driven run on pipes of our own, so the test can signal it mid-run.
class SignalledGame {
 public:
  SignalledGame(const std::string& dataDir, bool window) {
    int toGame[2], fromGame[2];
    if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toGame[0], STDIN_FILENO);
      ::dup2(fromGame[1], STDOUT_FILENO);
      // The child keeps only the duplicates on its standard input and output. If it also held the
      // write end of its own input, it would never see that input end.
      for (const int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
      ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
      ::setenv("SDL_AUDIODRIVER", "dummy", 0);
      std::vector<std::string> words{QUILLMERE_EXE, "--drive", "--seed", "2", "--data-dir", dataDir};
      if (!window) words.push_back("--headless");
      // The sanitizer build's leak report would count the graphics driver's
      // own allocations, which a window leaves at exit: not what this checks.
      if (window && std::getenv("ASAN_OPTIONS")) ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
      // These pointers refer to the strings in `words`, which must not change after this; execv
      // needs the closing null.
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execv(QUILLMERE_EXE, argv.data());
      ::_exit(127);
    }
    ::close(toGame[0]);
    ::close(fromGame[1]);
    in_ = ::fdopen(toGame[1], "w");
    out_ = ::fdopen(fromGame[0], "r");
  }
  ~SignalledGame() {
    // Closing the input first lets a game still reading commands see their end before Wait blocks
    // on its exit. After Signal the id is already -1, so there is no second wait.
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    if (pid_ > 0) Wait();
  }
  // Sends one command line and reads one reply line. The flush is needed because a pipe stream is
  // buffered: without it the game would wait for the command while the test waits for the reply.
  // Null means the output has ended, and an unreadable reply comes back as a discarded value
  // instead of throwing.
  nlohmann::json Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
    char buffer[1 << 16];
    if (!std::fgets(buffer, sizeof buffer, out_)) return nullptr;
    return nlohmann::json::parse(buffer, nullptr, false);
  }
  // The exit status after `signal`.
  int Signal(int signal) {
    ::kill(pid_, signal);
    return Wait();
  }

 private:
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Forgetting the id keeps the destructor from waiting for a process already reaped.
    pid_ = -1;
    return status;
  }
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

TEST(GameStartTest, BeingToldToEndWritesWhatIsUnsavedAndExitsCleanly) {
  SKIP_WITHOUT_HOST("a child process");
  for (const bool window : {false, true})
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(window ? "window " : "headless ") + std::to_string(signal));
      testsupport::TempDir data;
      int status = -1;
      {
        SignalledGame game(data.path(), window);
        ASSERT_EQ(game.Send(R"({"cmd":"scene"})")["scene"], "PrivacyPolicy");
        ASSERT_EQ(game.Send(R"({"cmd":"frames","n":3})")["ok"], true);
        ASSERT_EQ(game.Send(R"({"cmd":"tap","path":"Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy"})")["ok"], true);
        // The signal follows the tap with no frames or waiting asked for in between. Signal
        // returns only once the process is gone, so prefs.json is read in its final state.
        status = game.Signal(signal);
      }
      // WIFEXITED tells a clean exit from a death by the signal itself, which would have no exit
      // code.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      const nlohmann::json prefs = nlohmann::json::parse(
          engine::FileSystem::ReadAllText(data.path() + "/prefs.json").value_or("null"), nullptr, false);
      EXPECT_EQ(prefs["ints"]["PRIVACYPPSKEY"], 0) << prefs;
    }
}

TEST(GameStartTest, WithoutAWritableDataFolderTheRiddlesPlayAndTheScreenSaysProgressIsNotKept) {
  SKIP_WITHOUT_HOST("a child process");
  testsupport::TempDir home;
  const std::string blocker = home.path() + "/share";
  Touch(blocker);
  // Must be set before the game is started, since a child inherits the environment as it is at
  // that moment.
  const testsupport::ScopedEnv data("XDG_DATA_HOME", blocker.c_str());
  testsupport::DrivenGame game(QUILLMERE_EXE, {"--seed", "2"});
  // Returns a copy of the list, so the loops below don't refer into a reply that has already been
  // destroyed.
  auto tree = [&game] { return game.Send({{"cmd", "tree"}})["objects"]; };
  auto text = [&](const std::string& path) {
    for (const auto& object : tree())
      if (object["path"] == path) return object.value("text", std::string());
    // Tells an object that isn't there from one whose text is empty.
    return std::string("<missing>");
  };
  game.Send({{"cmd", "frames"}, {"n", 3}});
  EXPECT_EQ(text("ReminderBanner/Card/Body"),
            "Progress can't be saved in this data folder; it will be lost when the game closes.");
  game.Send({{"cmd", "tap"}, {"path", "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy"}});
  game.Send({{"cmd", "wait"}, {"seconds", 4}});
  ASSERT_EQ(game.Send({{"cmd", "scene"}})["scene"], "StartMenu");
  game.Send({{"cmd", "tap"}, {"path", "Canvas/SafeArea/Home/PlayButton"}});
  game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
  size_t rows = 0;
  for (const auto& object : tree())
    rows += object["path"].get<std::string>().ends_with("Directories/DirectoryButton") ? 1 : 0;
  EXPECT_GT(rows, 0u);
  EXPECT_EQ(game.Finish(), 0);
}

// Settings a packager broke still play: the board clamped to its range and
// the hint prices the shipped ones.
TEST(GameStartTest, BrokenSettingsStillDealABoardOfTilesAtItsRangesEnd) {
  SKIP_WITHOUT_HOST("a child process");
  testsupport::TempDir dir;
  const std::string settings = dir.path() + "/settings.json";
  // One value far out of range, one empty list and a number where an object belongs: three kinds
  // of damage in one file.
  ASSERT_TRUE(engine::FileSystem::WriteAllText(
      settings, R"({"dataManager": {"howMuchLettersOnBoard": 100000, "hintsCost": []}, "musicManager": 7})"));
  testsupport::DrivenGame game(QUILLMERE_EXE, {"--seed", "2", "--data-dir", dir.path(), "--settings", settings});
  game.Send({{"cmd", "frames"}, {"n", 3}});
  game.Send({{"cmd", "tap"}, {"path", "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy"}});
  game.Send({{"cmd", "wait"}, {"seconds", 4}});
  game.Send({{"cmd", "tap"}, {"path", "Canvas/SafeArea/Home/PlayButton"}});
  game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
  game.Send({{"cmd", "tap"}, {"path", "Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories/DirectoryButton"}});
  game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
  game.Send({{"cmd", "tap"}, {"path", "Canvas/SafeArea/ScrollView/Viewport/Grid/GridCell"}});
  game.Send({{"cmd", "wait"}, {"seconds", 3}});
  ASSERT_EQ(game.Send({{"cmd", "scene"}})["scene"], "GameScene");
  size_t tiles = 0;
  const testsupport::DrivenGame::Json tree = game.Send({{"cmd", "tree"}});
  for (const auto& object : tree["objects"]) {
    const std::string path = object["path"];
    const size_t name = path.rfind('/');
    // Counts only direct children of the board whose name starts with "Letter". The board's path
    // is 28 characters long, so the last slash must be at index 28; in
    // ".../LettersBoard/Letter/Text" it would be at 35, and that object is passed over.
    if (path.rfind("Canvas/SafeArea/LettersBoard/", 0) == 0 &&
        name == std::string("Canvas/SafeArea/LettersBoard").size() && path.compare(name + 1, 6, "Letter") == 0)
      ++tiles;
  }
  // The 100000 asked for in the settings comes down to 14.
  EXPECT_EQ(tiles, 14u);
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace app
