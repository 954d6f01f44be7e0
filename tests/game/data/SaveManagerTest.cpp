// The progress store.
//   records: storing, replacing, looking up, repeated keys, zeroing hints
//   the file: its text and order, reading back, failed writes and the
//     on-screen line they raise
//   damaged files: moved aside, or repaired with a dated copy kept
//   without an engine: the system clock dates the copy; the text is the
//     JSON library's compact dump

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "platform/notifications/ReminderBanner.h"
#include "support/HostOnly.h"
#include "support/TempDir.h"

namespace game {
namespace {

using engine::FileSystem;
using ::testing::HasSubstr;

// Builds a record whose defaults match a fresh one apart from the level, which the caller must
// give. Leaving out revealed means there is no list at all, which is not the same as an empty
// list.
std::shared_ptr<LevelInfo> Record(const std::string& name, int level, int opened = 0, bool removed = false,
                                  std::optional<std::vector<int>> revealed = std::nullopt) {
  auto info = std::make_shared<LevelInfo>(name);
  info->currentLevel = level;
  info->lettersOppened = opened;
  info->isLettersRemoved = removed;
  info->revealedLettersIndex = std::move(revealed);
  return info;
}

// Picks out the errors alone, so a test can require that a repair logged warnings but no error.
std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
  std::vector<std::string> errors;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  return errors;
}

class SaveManagerTest : public ::testing::Test {
 protected:
  // Binary mode puts the bytes on disk unchanged. The temporary stream closes at the end of the
  // statement, so the file is complete before a store opens it.
  void WriteRaw(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

  headless::Harness h;
  // Built from the harness's data folder, so it must stay declared after h: members are
  // initialised in the order of their declaration.
  const std::string path = FileSystem::Combine(h.DataDir(), "saves.json");
};

// The constructor does the reading. With no file at the path it takes its second argument as the
// coins, and it leaves the disk alone until something is saved.
TEST_F(SaveManagerTest, FirstLaunchStartsWithStartCoinsAndWritesNothing) {
  SaveManager store(path, 100);
  EXPECT_EQ(store.GetCoins(), 100);
  EXPECT_TRUE(store.saveData.levelsInfo.empty());
  EXPECT_FALSE(store.Check(path));
  EXPECT_FALSE(FileSystem::Exists(path));
  EXPECT_TRUE(ErrorLines(h.Log()).empty());
}

TEST_F(SaveManagerTest, StoringAKeyAgainReplacesItAndMovesItToTheEnd) {
  SaveManager store(path, 0);
  store.SetDirectoryState(Record("a", 1));
  store.SetDirectoryState(Record("b", 1));
  auto again = Record("a", 4);
  store.SetDirectoryState(again);
  EXPECT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"b", "a"}));
  // Comparing shared pointers compares addresses, so this requires the stored record itself and
  // not an equal copy.
  EXPECT_EQ(store.GetDirectoryState("a"), again);
}

TEST_F(SaveManagerTest, AKeyWithoutRecordGivesAFreshOneThatIsNotStored) {
  SaveManager store(path, 0);
  store.SetDirectoryState(Record("a", 2));
  const auto fresh = store.GetDirectoryState("nope");
  ASSERT_NE(fresh, nullptr);
  // Compares contents, while the last line of this test compares addresses. Together they say that
  // an unknown key gives equal but separate records, so changing one has no effect on the store.
  EXPECT_EQ(*fresh, LevelInfo("nope"));
  EXPECT_EQ(fresh->currentLevel, 1);
  EXPECT_EQ(fresh->lettersOppened, 0);
  EXPECT_FALSE(fresh->isLettersRemoved);
  EXPECT_FALSE(fresh->revealedLettersIndex);
  EXPECT_EQ(store.GetUnlockedDirectories(), std::vector<std::string>{"a"});
  EXPECT_NE(store.GetDirectoryState("nope"), fresh);  // a new one each time
}

TEST_F(SaveManagerTest, RepeatedKeysInTheFileFindTheFirstAndAreReplacedTogether) {
  WriteRaw(R"({"coinsCount": 3, "levelsInfo": [
    {"directoryName": "a", "currentLevel": 2, "lettersOppened": 0, "isLettersRemoved": false},
    {"directoryName": "b", "currentLevel": 1, "lettersOppened": 0, "isLettersRemoved": false},
    {"directoryName": "a", "currentLevel": 9, "lettersOppened": 0, "isLettersRemoved": false}]})");
  // Of the two "a" records the lookup finds the first, at level 2. Storing "a" again removes both
  // and appends one, so the order becomes "b", "a" and the level 9 record can't come back.
  SaveManager store(path, 0);
  EXPECT_EQ(store.GetDirectoryState("a")->currentLevel, 2);
  store.SetDirectoryState(Record("a", 5));
  EXPECT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(store.GetDirectoryState("a")->currentLevel, 5);
}

// Lookups by key go through an index of the first record of each key; it
// follows the records however they change: stored, replaced, or the whole
// list put in place of another.
TEST_F(SaveManagerTest, TheFirstRecordOfAKeyIsFoundAfterEveryKindOfChange) {
  SaveManager store(path, 0);
  // Stores c0 to c49 with levels 1 to 50, so c7 has level 8. Replacing c7 moves it to the end and
  // shifts the records behind it forward by one, and the lookup of c8 would miss if the index kept
  // the old positions.
  for (int i = 0; i < 50; ++i) store.SetDirectoryState(Record("c" + std::to_string(i), i + 1));
  EXPECT_EQ(store.GetDirectoryState("c7")->currentLevel, 8);
  store.SetDirectoryState(Record("c7", 99));
  EXPECT_EQ(store.GetDirectoryState("c7")->currentLevel, 99);
  EXPECT_EQ(store.GetDirectoryState("c8")->currentLevel, 9);
  // Assigns the public list directly, past SetDirectoryState, so the store gets no call that tells
  // it to refresh its index. A lookup has to notice the change by itself.
  store.saveData.levelsInfo = {Record("x", 3), Record("c7", 4), Record("x", 5)};
  EXPECT_EQ(store.GetDirectoryState("x")->currentLevel, 3);
  EXPECT_EQ(store.GetDirectoryState("c7")->currentLevel, 4);
  EXPECT_EQ(store.GetDirectoryState("c8")->currentLevel, 1);  // gone: a fresh one
  store.saveData.levelsInfo.front()->directoryName = "y";     // renamed in place
  // The rename went through the record's pointer, so the list kept its length and its pointers. A
  // lookup must still see that the first "x" is now "y" and go on to the second one, at level 5.
  EXPECT_EQ(store.GetDirectoryState("x")->currentLevel, 5);
  EXPECT_EQ(store.GetDirectoryState("y")->currentLevel, 3);
}

TEST_F(SaveManagerTest, ZeroingLettersOnlyClearsTheSolveHintCount) {
  SaveManager store(path, 0);
  store.SetDirectoryState(Record("a", 3, 2, true, std::vector<int>{4, 1}));
  store.SetDirectoryState(Record("b", 7, 1));
  store.ZeroingLetters();
  // The counts 2 and 1 both drop to 0, while the level, the removed flag and the revealed
  // positions stay as they were. The dereference makes this a comparison of contents.
  EXPECT_EQ(*store.GetDirectoryState("a"), *Record("a", 3, 0, true, std::vector<int>{4, 1}));
  EXPECT_EQ(*store.GetDirectoryState("b"), *Record("b", 7, 0));
}

TEST_F(SaveManagerTest, CoinsAreSetAndReadInMemory) {
  SaveManager store(path, 10);
  // A negative count is accepted in memory as it is. Read from a file it would be repaired to 0,
  // as the NegativeCoins case further down shows.
  store.SetCoinsData(-3);
  EXPECT_EQ(store.GetCoins(), -3);
  EXPECT_FALSE(FileSystem::Exists(path));
}

TEST_F(SaveManagerTest, TheFileIsIndentedWithKeysInRecordOrder) {
  SaveManager store(path, 0);
  store.SetCoinsData(42);
  store.SetDirectoryState(Record("Café", 2, 1, true, std::vector<int>{0, 3}));
  store.SetDirectoryState(Record("b", 1));
  ASSERT_TRUE(store.Save(path));
  EXPECT_EQ(FileSystem::ReadAllText(path), R"({
    "coinsCount": 42,
    "levelsInfo": [
        {
            "directoryName": "Café",
            "currentLevel": 2,
            "lettersOppened": 1,
            "isLettersRemoved": true,
            "revealedLettersIndex": [
                0,
                3
            ]
        },
        {
            "directoryName": "b",
            "currentLevel": 1,
            "lettersOppened": 0,
            "isLettersRemoved": false
        }
    ]
})");
  // Lists the whole folder, so a temporary file left behind by the write would fail here.
  EXPECT_EQ(FileSystem::ListFiles(h.DataDir()), (std::vector<std::string>{"saves.json"}));
}

TEST_F(SaveManagerTest, TheWrittenFileReadsBackEqual) {
  SaveManager store(path, 0);
  // The largest 32-bit value, to show that the top of the range goes through the file without
  // being taken for an overflow.
  store.SetCoinsData(2147483647);
  store.SetDirectoryState(Record("ß", 3, 2, true, std::vector<int>{5, 0, 2}));
  store.SetDirectoryState(Record("кот", 12, 0, false, std::vector<int>{}));
  store.SetDirectoryState(Record("plain", 1));
  ASSERT_TRUE(store.SaveDataToJson(path));

  SaveManager reread(path, 0);
  EXPECT_EQ(reread.saveData, store.saveData);
  // Absent and empty revealed lists both mean none, and each reads back as it was.
  EXPECT_EQ(reread.GetDirectoryState("кот")->revealedLettersIndex, std::vector<int>{});
  // An empty list and a missing one act the same in HasRevealedLetters but must stay distinct in
  // the file. Otherwise a save read back would not equal the one that was written.
  EXPECT_EQ(reread.GetDirectoryState("plain")->revealedLettersIndex, std::nullopt);
  EXPECT_FALSE(reread.GetDirectoryState("кот")->HasRevealedLetters());
  EXPECT_FALSE(reread.GetDirectoryState("plain")->HasRevealedLetters());
}

TEST_F(SaveManagerTest, MissingHintKeysReadAsUnused) {
  WriteRaw(R"({"coinsCount": 1, "levelsInfo": [{"directoryName": "a", "currentLevel": 2, "extra": true,
               "revealedLettersIndex": null}], "future": 1})");
  SaveManager store(path, 0);
  auto expected = Record("a", 2);
  // The braces make a JSON object with the one pair "extra": true. The key "future" is not
  // expected here because it belongs to the save as a whole and not to this record, and a null
  // revealed list counts as absent.
  expected->otherKeys = {{"extra", true}};
  EXPECT_EQ(*store.GetDirectoryState("a"), *expected);
  EXPECT_TRUE(ErrorLines(h.Log()).empty());
}

TEST_F(SaveManagerTest, AFailedWriteKeepsTheOldFileAndTheProgressInMemory) {
  SKIP_WITHOUT_HOST("a file size limit");
  SaveManager store(path, 0);
  store.SetCoinsData(5);
  ASSERT_TRUE(store.Save(path));
  const auto before = FileSystem::ReadAllText(path);
  // Two hundred records take far more than the 4096 bytes allowed below, so the write is sure to
  // hit the limit partway.
  for (int i = 0; i < 200; ++i) store.SetDirectoryState(Record("category number " + std::to_string(i), i + 1));
  store.SetCoinsData(6);

  // A file size limit makes the write fail halfway, as a full disk would.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write return an error that the store can handle.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowers only the soft limit. The hard one stays, so the old value can be put back without extra
  // rights.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit and the handler are back, so a failing
  // check can't leave the small limit in force for the rest of the process.
  const bool written = store.Save(path);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  // The old text must be there in full, so a write may not touch the real file until the new text
  // is complete. The folder listing that follows requires the unfinished text to be gone as well.
  EXPECT_EQ(FileSystem::ReadAllText(path), before);
  EXPECT_EQ(FileSystem::ListFiles(h.DataDir()), (std::vector<std::string>{"saves.json"}));
  const auto errors = ErrorLines(h.Log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::StartsWith("Save file saves.json could not be written (cannot write "));
  EXPECT_THAT(errors[0], ::testing::EndsWith("); progress is kept until the next save"));
  EXPECT_EQ(store.GetCoins(), 6);
  EXPECT_EQ(store.saveData.levelsInfo.size(), 200u);

  ASSERT_TRUE(store.Save(path));
  EXPECT_EQ(SaveManager(path, 0).saveData, store.saveData);
}

TEST_F(SaveManagerTest, AWriteIntoAMissingFolderFailsWithOneLine) {
  SaveManager store(path, 0);
  // Save does not create the folder. It reports the failure by its return value and one error
  // line.
  EXPECT_FALSE(store.Save(FileSystem::Combine(h.DataDir(), "gone/saves.json")));
  EXPECT_EQ(ErrorLines(h.Log()).size(), 1u);
}

// A full disk (here a folder that is gone) tells the player once, whatever
// the number of failed writes, and the first write that works takes it back.
TEST_F(SaveManagerTest, FailingWritesSayItOnceOnScreenAndAWorkingOneTakesItBack) {
  const std::string notice = "Progress can't be saved right now; it will be kept once saving works again.";
  auto queued = [&] {
    size_t count = 0;
    // The banner can still be found while its object is being destroyed, so one on its way out
    // counts as an empty queue.
    if (auto* banner = engine::Object::FindObjectOfType<platform::ReminderBanner>())
      if (!banner->Owner()->IsDestroying()) count = banner->Queued();
    return count;
  };
  auto shownBody = [&] {
    auto* banner = engine::Object::FindObjectOfType<platform::ReminderBanner>();
    // Without a banner or its text field this gives an empty string, so the comparison fails
    // cleanly instead of reading through a null pointer.
    return banner && banner->body.Get() ? banner->body.Get()->text : std::string();
  };
  const std::string folder = FileSystem::Combine(h.DataDir(), "later");
  const std::string laterPath = FileSystem::Combine(folder, "saves.json");
  SaveManager store(laterPath, 100);
  store.SetDirectoryState(Record("a", 4));

  EXPECT_FALSE(store.Save(laterPath));
  EXPECT_FALSE(store.Save(laterPath));
  h.Step();
  EXPECT_EQ(queued(), 1u);
  EXPECT_EQ(shownBody(), notice);
  // Both failures are logged, yet only one notice is queued: the log follows the attempts, the
  // screen follows the change from working to failing.
  EXPECT_EQ(ErrorLines(h.Log()).size(), 2u);

  // The retry at the next write point lands everything kept in memory.
  ASSERT_TRUE(FileSystem::CreateDirectories(folder));
  EXPECT_TRUE(store.Save(laterPath));
  h.Step();
  EXPECT_EQ(queued(), 0u);
  EXPECT_TRUE(h.Log().Contains("Save file saves.json is written again"));
  // A new store reads the file, so finding level 4 shows that the record set before the failed
  // writes reached the disk with this one.
  EXPECT_EQ(SaveManager(laterPath, 100).GetDirectoryState("a")->currentLevel, 4);

  // A later failure says it again.
  ASSERT_TRUE(std::filesystem::remove_all(folder) > 0);
  // The write that worked must have reset the notice. If the store still remembered the earlier
  // failure, nothing would be queued here.
  EXPECT_FALSE(store.Save(laterPath));
  h.Step();
  EXPECT_EQ(queued(), 1u);
}

struct BadSave {
  const char* label;
  std::string text;
  std::string reason;  // part of the logged reason
};

// Adds a parameter to the plain fixture, so these cases keep its harness, its path and WriteRaw.
class SaveManagerDamagedFile : public SaveManagerTest, public ::testing::WithParamInterface<BadSave> {};

// Formats a time as the copies' names do: eight digits, a dash and six digits. It uses local time,
// so the tests compute the expected name instead of spelling it out, which would tie them to one
// time zone.
std::string Stamp(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

TEST_P(SaveManagerDamagedFile, IsKeptAsADatedCopyAndANewSaveStarts) {
  const auto wallStart = std::chrono::system_clock::from_time_t(1767225600);  // a new year's day
  // Set before the store is built, because the constructor moves the damaged file and takes the
  // date in its name from this clock.
  h.Backend().SetWallStart(wallStart);
  WriteRaw(GetParam().text);

  SaveManager store(path, 100);

  // The start coins apply even to the Truncated case, whose text still shows a count of 5. Nothing
  // is picked out of a file that doesn't parse.
  EXPECT_EQ(store.GetCoins(), 100);
  EXPECT_TRUE(store.saveData.levelsInfo.empty());
  const std::string keptName = "saves.json.corrupt-" + Stamp(wallStart);
  // The file is moved and not copied, so its old name is free until the next save.
  EXPECT_FALSE(FileSystem::Exists(path));
  EXPECT_EQ(FileSystem::ReadAllText(FileSystem::Combine(h.DataDir(), keptName)), GetParam().text);
  const auto errors = ErrorLines(h.Log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::StartsWith("Save file saves.json could not be read ("));
  EXPECT_THAT(errors[0], HasSubstr(GetParam().reason));
  EXPECT_THAT(errors[0], ::testing::EndsWith("); kept it as " + keptName + " and started a new save"));

  // The next write makes a new file and leaves the kept one alone.
  ASSERT_TRUE(store.Save(path));
  EXPECT_EQ(FileSystem::ListFiles(h.DataDir()), (std::vector<std::string>{"saves.json", keptName}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveManagerDamagedFile,
    ::testing::Values(BadSave{"Empty", "", "parse error"},
                      BadSave{"Truncated", R"({"coinsCount": 5, "levelsI)", "parse error"},
                      BadSave{"NotAnObject", "[1, 2]", "the save must be an object, not array"},
                      // Refused before anything recurses through it.
                      BadSave{"DeeplyNested", R"({"coinsCount": )" + std::string(90000, '[') + R"(, "levelsInfo": []})",
                              "deeper than 64 levels"}),
    [](const ::testing::TestParamInfo<BadSave>& paramInfo) { return std::string(paramInfo.param.label); });

// One bad value costs only itself; the file as it was is kept as a dated
// copy and the repaired save is written once, so later starts copy nothing.
struct RepairedSave {
  const char* label;
  std::string text;
  int32_t coins;
  std::vector<std::string> records;  // "name:level" of what survives
  // Part of one warning the repair must log. Other warnings may stand beside it.
  const char* change;
};

class SaveManagerRepairedFile : public SaveManagerTest, public ::testing::WithParamInterface<RepairedSave> {};

TEST_P(SaveManagerRepairedFile, KeepsEverythingElseAndADatedCopy) {
  const auto wallStart = std::chrono::system_clock::from_time_t(1767225600);
  h.Backend().SetWallStart(wallStart);
  WriteRaw(GetParam().text);

  SaveManager store(path, 100);

  EXPECT_EQ(store.GetCoins(), GetParam().coins);
  std::vector<std::string> records;
  for (const auto& info : store.saveData.levelsInfo)
    records.push_back(info->directoryName + ":" + std::to_string(info->currentLevel));
  EXPECT_EQ(records, GetParam().records);
  // A repair is reported by warnings alone. An error line is for a save that had to be given up as
  // a whole.
  EXPECT_TRUE(ErrorLines(h.Log()).empty());
  const auto& lines = h.Log().Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
    return line.level == engine::LogLevel::Warning && line.text.find(GetParam().change) != std::string::npos;
  })) << GetParam().change;

  const std::string keptName = "saves.json.corrupt-" + Stamp(wallStart);
  // The copy must hold the original text, bad values included, since the repaired file no longer
  // has them.
  EXPECT_EQ(FileSystem::ReadAllText(FileSystem::Combine(h.DataDir(), keptName)), GetParam().text);
  EXPECT_EQ(FileSystem::ListFiles(h.DataDir()), (std::vector<std::string>{"saves.json", keptName}));
  // Nothing here calls Save, so the constructor itself must have written the repaired save, and it
  // must match what is in memory.
  const auto rewritten = engine::Json::FromJson<DataToSave>(*FileSystem::ReadAllText(path));
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(*rewritten, store.saveData);

  // The next start reads the repaired file as it is.
  SaveManager again(path, 100);
  EXPECT_EQ(again.saveData, store.saveData);
  // Still the save and one copy: the repaired file reads without a change, so there is no reason
  // to keep another.
  EXPECT_EQ(FileSystem::ListFiles(h.DataDir()).size(), 2u);
}

// Coins that are missing or not an integer fall back to the start value of 100, while a number out
// of range goes to the nearest end: 5000000000 becomes 2147483647 and -5 becomes 0. A record
// without a usable name or level is dropped alone. Warnings count entries from 1, so "b" in second
// place is entry 2. The case with the byte FF, which never occurs in UTF-8, uses an ordinary
// literal because a raw one would not turn the escape into that byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveManagerRepairedFile,
    ::testing::Values(
        RepairedSave{"CoinsAsText",
                     R"({"coinsCount": "137", "levelsInfo": [{"directoryName": "a", "currentLevel": 4}]})",
                     100,
                     {"a:4"},
                     "coinsCount is string, not an integer; read as 100"},
        RepairedSave{"CoinsPast32Bits",
                     R"({"coinsCount": 5000000000, "levelsInfo": [{"directoryName": "a", "currentLevel": 4}]})",
                     2147483647,
                     {"a:4"},
                     "coinsCount is past 32 bits; read as 2147483647"},
        RepairedSave{"NegativeCoins", R"({"coinsCount": -5, "levelsInfo": []})", 0, {}, "coinsCount is negative"},
        RepairedSave{"NoCoins",
                     R"({"levelsInfo": [{"directoryName": "a", "currentLevel": 2}]})",
                     100,
                     {"a:2"},
                     "coinsCount is missing"},
        RepairedSave{"NoRecords", R"({"coinsCount": 5})", 5, {}, "levelsInfo is missing"},
        RepairedSave{"LevelPast32Bits",
                     R"({"coinsCount": 5, "levelsInfo": [{"directoryName": "a", "currentLevel": 4},
                         {"directoryName": "b", "currentLevel": 9999999999}, {"directoryName": "c", "currentLevel": 2}]})",
                     5,
                     {"a:4", "c:2"},
                     "levelsInfo entry 2 (\"b\") has no 32-bit currentLevel; dropped"},
        RepairedSave{"FractionalLevel",
                     R"({"coinsCount": 5, "levelsInfo": [{"directoryName": "a", "currentLevel": 1.5},
                         {"directoryName": "b", "currentLevel": 3}]})",
                     5,
                     {"b:3"},
                     "has no 32-bit currentLevel"},
        RepairedSave{"NoKey",
                     R"({"coinsCount": 5, "levelsInfo": [{"currentLevel": 1}, 7]})",
                     5,
                     {},
                     "levelsInfo entry 2 is not an object"},
        RepairedSave{"InvalidUtf8Name",
                     "{\"coinsCount\": 9, \"levelsInfo\": [{\"directoryName\": \"\xFF\", \"currentLevel\": 3}, "
                     "{\"directoryName\": \"b\", \"currentLevel\": 6}]}",
                     9,
                     {"b:6"},
                     "1 record(s) with a category name that is not UTF-8 dropped"},
        RepairedSave{"BadHintFields",
                     R"({"coinsCount": 5, "levelsInfo": [{"directoryName": "a", "currentLevel": 2,
                         "lettersOppened": "x", "isLettersRemoved": 1, "revealedLettersIndex": [1, "2", 3]}]})",
                     5,
                     {"a:2"},
                     "1 revealed position(s) unreadable"}),
    [](const ::testing::TestParamInfo<RepairedSave>& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(SaveManagerTest, BadHintFieldsReadAsUnusedAndTheGoodOnesStay) {
  WriteRaw(R"({"coinsCount": 5, "levelsInfo": [{"directoryName": "a", "currentLevel": 2,
               "lettersOppened": "x", "isLettersRemoved": 1, "revealedLettersIndex": [1, "2", 3]}]})");
  SaveManager store(path, 100);
  ASSERT_EQ(store.saveData.levelsInfo.size(), 1u);
  // A hint field of the wrong type costs only itself. The text "x" reads as 0, the number 1 is not
  // taken as true, and of [1, "2", 3] the two integers stay in order, so the record keeps its name
  // and level.
  EXPECT_EQ(*store.saveData.levelsInfo[0], *Record("a", 2, 0, false, std::vector<int>{1, 3}));
}

TEST_F(SaveManagerTest, UnknownKeysAreKeptAfterOursThroughAWrite) {
  const std::string text = R"({"future": {"x": [1, 2]}, "coinsCount": 40, "tool": "ok", "levelsInfo": [
      {"stars": [3, 1], "directoryName": "b", "currentLevel": 2, "note": {"by": "tool"}}]})";
  WriteRaw(text);
  SaveManager store(path, 100);
  store.SetDirectoryState(Record("a", 3));
  ASSERT_TRUE(store.Save(path));
  // The record's own unknown keys stay with it, after its known ones.
  const auto records = engine::Json::Parse(*FileSystem::ReadAllText(path));
  ASSERT_TRUE(records);
  std::vector<std::string> recordKeys;
  for (const auto& [key, value] : (*records)["levelsInfo"][0].items()) recordKeys.push_back(key);
  // The two hint fields were absent from the input but are written with their defaults. The
  // unknown keys follow in the order they had, although "stars" stood before the name in the file
  // that was read.
  EXPECT_EQ(recordKeys, (std::vector<std::string>{"directoryName", "currentLevel", "lettersOppened", "isLettersRemoved",
                                                  "stars", "note"}));
  EXPECT_EQ((*records)["levelsInfo"][0]["note"]["by"], "tool");

  const std::string written = *FileSystem::ReadAllText(path);
  const auto parsed = engine::Json::Parse(written);
  ASSERT_TRUE(parsed);
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed->items()) keys.push_back(key);
  // The order is part of the check. "future" came first in the input and must now stand behind
  // both known keys, and a parser that sorted keys would put it before "levelsInfo".
  EXPECT_EQ(keys, (std::vector<std::string>{"coinsCount", "levelsInfo", "future", "tool"}));
  EXPECT_EQ((*parsed)["future"], nlohmann::ordered_json::parse(R"({"x": [1, 2]})"));
  EXPECT_EQ((*parsed)["tool"], "ok");
  // A normal file needs no copy.
  EXPECT_EQ(FileSystem::ListFiles(h.DataDir()), (std::vector<std::string>{"saves.json"}));
}

TEST_F(SaveManagerTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
  // Makes a folder that has the save file's own name, so the path exists but can't be read as
  // text.
  ASSERT_TRUE(FileSystem::CreateDirectories(path));
  SaveManager store(path, 7);
  EXPECT_EQ(store.GetCoins(), 7);
  const auto errors = ErrorLines(h.Log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("(it is not a readable file); kept it as saves.json.corrupt-"));
  EXPECT_TRUE(store.Save(path));
}

TEST_F(SaveManagerTest, ANamedPipeInPlaceOfTheFileIsMovedAsideUnread) {
  SKIP_WITHOUT_HOST("named pipes");
  // Opening a pipe for reading waits until someone opens it for writing, and here nobody does. The
  // store must look at the kind of file before it opens it, or this test would hang.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  SaveManager store(path, 7);
  EXPECT_EQ(store.GetCoins(), 7);
  const auto errors = ErrorLines(h.Log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("(it is not a readable file); kept it as saves.json.corrupt-"));
  EXPECT_FALSE(FileSystem::Exists(path));
}

TEST(SaveManagerWithoutEngineTest, DatesTheKeptCopyByTheSystemClock) {
  // The case only means something with no engine running, since the store would otherwise take the
  // time from the engine's clock, as the damaged-file tests rely on.
  ASSERT_FALSE(engine::Engine::HasCurrent());
  testsupport::TempDir dir;
  engine::LogCapture log;
  const std::string path = FileSystem::Combine(dir.path(), "saves.json");
  std::ofstream(path) << "oops";

  // The second may change while the store is being built, so the name is accepted with the stamp
  // taken before or the one taken after.
  const std::string before = Stamp(std::chrono::system_clock::now());
  SaveManager store(path, 1);
  const std::string after = Stamp(std::chrono::system_clock::now());

  const auto files = FileSystem::ListFiles(dir.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_THAT(files[0], ::testing::AnyOf("saves.json.corrupt-" + before, "saves.json.corrupt-" + after));
  EXPECT_EQ(ErrorLines(log).size(), 1u);
}

// The text is built by hand for speed; it must be the library's own dump of
// the same save, byte for byte, whatever the records hold.
TEST(SaveManagerTextTest, TheWrittenTextIsTheLibrarysCompactDumpOfTheSave) {
  auto record = [](std::string name, int level, int opened, bool removed, std::optional<std::vector<int>> revealed) {
    auto info = std::make_shared<LevelInfo>(std::move(name));
    info->currentLevel = level;
    info->lettersOppened = opened;
    info->isLettersRemoved = removed;
    info->revealedLettersIndex = std::move(revealed);
    return info;
  };
  DataToSave data;
  data.coinsCount = -7;
  // Each entry holds something a hand-written serializer could get wrong: a null record, quotes, a
  // backslash and control characters in a name, a negative count, an empty list beside an absent
  // one, and an empty name. In the bad name the byte C3 announces a second byte that 28 can't be,
  // so it is not valid UTF-8.
  data.levelsInfo = {record("kitchen", 3, 1, true, std::vector<int>{0, 4, 2}), nullptr,
                     record("de-küche \"quoted\" \\ back\nline\t", 2147483647, -2, false, std::nullopt),
                     record(std::string("bad \xC3\x28 utf8"), 1, 0, false, std::vector<int>{}),
                     record("", 0, 0, false, std::nullopt)};
  std::string text;
  for (int32_t coins : {0, -7, 2147483647}) {
    DataToSave withCoins = data;
    withCoins.coinsCount = coins;
    // The coins are passed apart from the save, so the copy is given the same count to make the
    // library's dump comparable. The one text buffer serves all the calls, so Serialize must
    // replace what it holds and not append.
    SaveManager::Serialize(withCoins, coins, text);
    EXPECT_EQ(text, engine::Json::Dump(nlohmann::ordered_json(withCoins))) << coins;
  }
  DataToSave withOthers = data;
  withOthers.otherKeys =
      nlohmann::ordered_json::parse(R"({"z": {"deep": [1, {"a": null}], "e": {}}, "b": [], "s": "\u00e9"})");
  // Copying the save copies only the pointers to its records. This record gets its own copy before
  // it is changed, so the one in data stays as it was.
  withOthers.levelsInfo[0] = std::make_shared<LevelInfo>(*withOthers.levelsInfo[0]);
  withOthers.levelsInfo[0]->otherKeys = nlohmann::ordered_json::parse(R"({"stars": [3, {"x": []}], "n": 1.5})");
  SaveManager::Serialize(withOthers, -7, text);
  EXPECT_EQ(text, engine::Json::Dump(nlohmann::ordered_json(withOthers)));
  DataToSave empty;
  SaveManager::Serialize(empty, 100, text);
  // The save passed above was default-built and its coins came in as the argument 100. The
  // expected dump is therefore made from a save that holds 100 itself and has no records.
  EXPECT_EQ(text, engine::Json::Dump(nlohmann::ordered_json(empty = DataToSave{100, {}})));
}

}  // namespace
}  // namespace game
