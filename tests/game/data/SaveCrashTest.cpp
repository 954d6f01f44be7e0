// A game killed while it writes: a child process saves progress and
// preferences in a loop, telling the parent after each write that returned;
// the parent kills it at random moments. After every kill both files must
// still parse, hold at least the last progress the child was told was
// written, and nothing may have been set aside as damaged. The temp files
// the kills leave are removed by the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/io/PreferenceStore.h"
#include "game/data/DataToSave.h"
#include "game/data/SaveManager.h"
#include "support/TempDir.h"

namespace game {
namespace {

constexpr int kKills = 100;
constexpr const char* kCategory = "kitchen";

// The child: continues from whatever the files hold, writes step after
// step and reports each step whose writes both returned. Never returns.
[[noreturn]] void WriteForever(const std::string& dir, int reportFd) {
  const std::string savePath = engine::FileSystem::Combine(dir, "saves.json");
  SaveManager save(savePath, 0);
  engine::PreferenceStore prefs;
  prefs.Open(engine::FileSystem::Combine(dir, "prefs.json"));
  for (int32_t step = save.GetCoins() + 1; step < 1'000'000; ++step) {
    save.SetCoinsData(step);
    auto record = std::make_shared<LevelInfo>(kCategory);
    record->currentLevel = step;
    record->revealedLettersIndex = std::vector<int>(static_cast<size_t>(step % 7), step);
    save.SetDirectoryState(record);
    prefs.SetInt("step", step);
    prefs.SetString("note", std::string(static_cast<size_t>(step % 300), 'x'));
    if (!save.Save(savePath) || !prefs.Save()) ::_exit(3);
    if (::write(reportFd, &step, sizeof step) != sizeof step) ::_exit(4);
  }
  ::_exit(0);
}

struct ChildRun {
  int32_t acknowledged = 0;  // the last step the child reported
  int32_t reports = 0;
};

// Starts a child, kills it after `reportsBeforeKill` reports and collects
// every report it managed to send.
ChildRun KillAfter(const std::string& dir, int reportsBeforeKill) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    WriteForever(dir, fds[1]);
  }
  ::close(fds[1]);
  ChildRun run;
  int32_t step = 0;
  while (run.reports < reportsBeforeKill && ::read(fds[0], &step, sizeof step) == sizeof step) {
    run.acknowledged = step;
    ++run.reports;
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // Reports already in the pipe were acknowledged writes too.
  while (::read(fds[0], &step, sizeof step) == sizeof step) {
    run.acknowledged = step;
    ++run.reports;
  }
  ::close(fds[0]);
  return run;
}

TEST(SaveCrashTest, KilledWritesNeverDamageTheFilesNorLoseAcknowledgedProgress) {
  testsupport::TempDir dir;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> reports(0, 12);
  int32_t acknowledged = 0;
  int writesSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const ChildRun run = KillAfter(dir.path(), reports(random));
    writesSeen += run.reports;
    if (run.reports > 0) acknowledged = run.acknowledged;

    const std::optional<std::string> saveText =
        engine::FileSystem::ReadAllText(engine::FileSystem::Combine(dir.path(), "saves.json"));
    if (acknowledged == 0 && !saveText) continue;  // killed before the first write
    ASSERT_TRUE(saveText);
    std::string error;
    const std::optional<DataToSave> saved = engine::Json::FromJson<DataToSave>(*saveText, &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_GE(saved->coinsCount, acknowledged);
    ASSERT_EQ(saved->levelsInfo.size(), 1u);
    EXPECT_EQ(saved->levelsInfo[0]->currentLevel, saved->coinsCount);

    engine::PreferenceStore prefs;
    ASSERT_TRUE(prefs.Open(engine::FileSystem::Combine(dir.path(), "prefs.json")));
    EXPECT_GE(prefs.GetInt("step"), acknowledged);
    // Only reports count as acknowledged: a kill between the two writes
    // leaves the save one step ahead of the preferences, which is allowed.
  }
  EXPECT_GT(writesSeen, kKills);

  // Nothing was ever read as damaged.
  for (const std::string& name : engine::FileSystem::ListFiles(dir.path()))
    EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
  const int leftBehind = engine::FileSystem::RemoveStaleTempFiles(dir.path());
  std::printf("%d kills, %d acknowledged writes, %d temp files left behind by the kills\n", kKills, writesSeen,
              leftBehind);
  EXPECT_EQ(engine::FileSystem::ListFiles(dir.path()), (std::vector<std::string>{"prefs.json", "saves.json"}));
}

}  // namespace
}  // namespace game
