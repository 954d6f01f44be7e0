/*
 * Checks the preference store from first start to reopening: typed values in memory, saving only
 * after a change, and recovery from files that are damaged, oversized or not files at all. Most
 * tests open a store on prefs.json in a temporary folder, then compare three things: the values it
 * returns, the folder's listing and the captured log. Together these show that a bad file is kept
 * under another name, is reported once and does not stop the store from working. The last test
 * covers the store shared by the whole process.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/io/PreferenceStore.h"
#include "support/HostOnly.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::string PrefsPath() const { return FileSystem::Combine(dir.path(), "prefs.json"); }
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
  // store opens the file.
  void WriteRaw(const std::string& text) const { std::ofstream(PrefsPath(), std::ios::binary) << text; }

  testsupport::TempDir dir;
};

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefaults) {
  PreferenceStore store;
  // A file that does not exist is a normal first start, so Open succeeds.
  EXPECT_TRUE(store.Open(PrefsPath()));
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_EQ(store.GetInt("coins", 200), 200);
  EXPECT_EQ(store.GetString("language"), "");
  EXPECT_EQ(store.GetString("language", "English"), "English");
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_FALSE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, OneKeyHoldsOneValueOfOneType) {
  PreferenceStore store;
  store.SetString("level", "three");
  // Asking for the other type gives the caller's default; the string is not converted.
  EXPECT_EQ(store.GetInt("level", -1), -1);
  // Setting an int takes the key over from the string, so the string is gone afterwards.
  store.SetInt("level", 3);
  EXPECT_EQ(store.GetInt("level", -1), 3);
  EXPECT_EQ(store.GetString("level", "none"), "none");
  EXPECT_TRUE(store.HasKey("level"));
  store.DeleteKey("level");
  EXPECT_FALSE(store.HasKey("level"));
  store.SetInt("a", 1);
  store.SetString("b", "x");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, SavedValuesComeBackFromTheFile) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(PrefsPath()));
    store.SetInt("coins", 1250);
    store.SetInt("negative", -7);
    store.SetString("language", "Русский");
    store.SetString("Ключ 🦉", "значение");
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
  }
  // A second store shares no memory with the first, so these values can only have come from the
  // file.
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(PrefsPath()));
  EXPECT_EQ(reopened.GetInt("coins"), 1250);
  EXPECT_EQ(reopened.GetInt("negative"), -7);
  EXPECT_EQ(reopened.GetString("language"), "Русский");
  EXPECT_EQ(reopened.GetString("Ключ 🦉"), "значение");

  const auto file = Json::Parse(FileSystem::ReadAllText(PrefsPath()).value_or(""));
  ASSERT_TRUE(file.has_value());
  // The layout on disk matters to files already saved: one object for ints and one for strings,
  // with the keys inside.
  EXPECT_EQ((*file)["ints"]["coins"], 1250);
  EXPECT_EQ((*file)["strings"]["language"], "Русский");
}

TEST_F(PreferenceStoreTest, SaveWritesOnlyWhenSomethingChanged) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(PrefsPath()));
  // Saving a clean store succeeds without creating a file.
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(FileSystem::Exists(PrefsPath()));
  store.SetInt("sound", 1);
  ASSERT_TRUE(store.Save());
  // Writing the value already held, or deleting a key that is not there, leaves the store clean
  // and so costs no disk write.
  store.SetInt("sound", 1);
  EXPECT_FALSE(store.IsDirty());
  store.DeleteKey("missing");
  EXPECT_FALSE(store.IsDirty());
  store.DeleteKey("sound");
  EXPECT_TRUE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, AFailedSaveIsLoggedAndStaysDirty) {
  PreferenceStore store;
  // Open sees just a missing file and succeeds; it is Save that fails, because the parent folder
  // does not exist.
  ASSERT_TRUE(store.Open(FileSystem::Combine(dir.path(), "missing/prefs.json")));
  store.SetInt("coins", 5);
  // Capturing starts after Open, so the single line counted below belongs to Save.
  LogCapture log;
  EXPECT_FALSE(store.Save());
  // Staying dirty means a later Save tries again instead of skipping the write.
  EXPECT_TRUE(store.IsDirty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  // rfind with position 0 can only match at the start, so this is a prefix check; the reason after
  // it may vary.
  EXPECT_EQ(log.Lines()[0].text.rfind("Preferences could not be saved: ", 0), 0u) << log.Lines()[0].text;
}

struct DamagedFile {
  const char* name;
  std::string text;
};

// GoogleTest finds this by argument lookup and prints the short name, not the text, which runs
// past 90000 characters in one row.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

class PreferenceStoreDamaged : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(PreferenceStoreDamaged, IsKeptAsideWithOneWarningAndDefaultsAreUsed) {
  WriteRaw(GetParam().text);
  PreferenceStore store;
  LogCapture log;
  EXPECT_FALSE(store.Open(PrefsPath()));

  const std::vector<std::string> files = FileSystem::ListFiles(dir.path());
  // One file, not two: the damaged one was moved, and no fresh prefs.json is written until
  // something is saved.
  ASSERT_EQ(files.size(), 1u);
  const std::string& aside = files[0];
  ASSERT_EQ(aside.rfind("prefs.json.corrupt-", 0), 0u) << aside;
  // The time stamp differs from run to run, so only its length is compared. That also rules out an
  // added \"-2\".
  EXPECT_EQ(aside.size(), std::string("prefs.json.corrupt-20261223-104500").size()) << aside;
  const std::string asidePath = FileSystem::Combine(dir.path(), aside);
  EXPECT_EQ(FileSystem::ReadAllText(asidePath), GetParam().text);

  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text,
            "Preferences file: it could not be read; kept it as " + asidePath + " and using defaults");

  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_EQ(store.GetInt("coins", 100), 100);
  // The store carries on and writes a good file next time.
  store.SetInt("coins", 3);
  ASSERT_TRUE(store.Save());
  PreferenceStore reopened;
  EXPECT_TRUE(reopened.Open(PrefsPath()));
  EXPECT_EQ(reopened.GetInt("coins"), 3);
}

// Some rows are not valid JSON; others parse but have the wrong shape at the top level or under
// ints or strings. Either way the whole file is given up, unlike a single bad entry in a good
// file.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreDamaged,
    ::testing::Values(DamagedFile{"NotJson", "this is not json"},
                      DamagedFile{"Truncated", "{\n    \"ints\": {\n        \"coins\": 12"}, DamagedFile{"Empty", ""},
                      DamagedFile{"Array", "[1, 2, 3]"},
                      DamagedFile{"IntsNotAnObject", "{\"ints\": [1], \"strings\": {}}"},
                      DamagedFile{"StringsNotAnObject", "{\"ints\": {\"coins\": 1}, \"strings\": \"x\"}"},
                      DamagedFile{"DeeplyNested", "{\"ints\": {\"coins\": " + std::string(90000, '[') + "}}"}),
    [](const ::testing::TestParamInfo<DamagedFile>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(PreferenceStoreTest, EntriesOfTheWrongTypeAreSkipped) {
  // In ints, name, ratio, flag, huge and list do not fit: huge is 10000000000, above the int
  // maximum of 2147483647, while low is exactly the minimum and stays. In strings, count and
  // nothing are not strings, and coins is refused because the int 40 already holds that key.
  WriteRaw(R"({
    "ints": {"coins": 40, "name": "x", "ratio": 1.5, "flag": true, "huge": 10000000000, "list": [1], "low": -2147483648},
    "strings": {"language": "Français", "count": 3, "nothing": null, "coins": "forty"},
    "extra": 1
  })");
  const std::string original = *FileSystem::ReadAllText(PrefsPath());
  PreferenceStore store;
  LogCapture log;
  ASSERT_TRUE(store.Open(PrefsPath()));
  // What was dropped is kept in a dated copy; the file is written without it at once.
  const std::vector<std::string> files = FileSystem::ListFiles(dir.path());
  ASSERT_EQ(files.size(), 2u);
  // The listing is sorted and a shorter name comes before its own extension, so prefs.json is
  // first and the copy second.
  ASSERT_EQ(files[1].rfind("prefs.json.corrupt-", 0), 0u) << files[1];
  const std::string copy = FileSystem::Combine(dir.path(), files[1]);
  EXPECT_EQ(FileSystem::ReadAllText(copy), original);
  EXPECT_NE(FileSystem::ReadAllText(PrefsPath()), original);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text,
            "Preferences file: 8 value(s) could not be read and were dropped; kept a copy as " + copy);
  EXPECT_EQ(store.GetInt("coins"), 40);
  EXPECT_EQ(store.GetInt("low"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetString("language"), "Français");
  // The key coins is missing from this list because it does exist, as an int; the string lookup
  // below shows that \"forty\" was dropped.
  for (const char* skipped : {"name", "ratio", "flag", "huge", "list", "count", "nothing"}) {
    EXPECT_FALSE(store.HasKey(skipped)) << skipped;
  }
  EXPECT_EQ(store.GetString("coins", "default"), "default");
  // Open has already rewritten the file, so nothing is left to save.
  EXPECT_FALSE(store.IsDirty());

  // Five more starts: the same values, no new copy, no warning.
  for (int start = 0; start < 5; ++start) {
    PreferenceStore again;
    ASSERT_TRUE(again.Open(PrefsPath()));
    EXPECT_EQ(again.GetInt("coins"), 40);
    EXPECT_EQ(again.GetString("language"), "Français");
  }
  EXPECT_EQ(FileSystem::ListFiles(dir.path()), files);
  // The capture is still active, so a warning from any of the five starts would have raised the
  // count.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// A pipe in the file's place must not hold the start: it is set aside unread.
TEST_F(PreferenceStoreTest, ANamedPipeInPlaceOfTheFileIsSetAsideUnread) {
  SKIP_WITHOUT_HOST("named pipes");
  ASSERT_EQ(::mkfifo(PrefsPath().c_str(), 0600), 0);
  PreferenceStore store;
  LogCapture log;
  EXPECT_FALSE(store.Open(PrefsPath()));
  const std::vector<std::string> files = FileSystem::ListFiles(dir.path());
  // The pipe still exists under its new name, but ListFiles names regular files only.
  EXPECT_TRUE(files.empty());
  EXPECT_FALSE(FileSystem::Exists(PrefsPath()));
  store.SetInt("Music", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(FileSystem::ListFiles(dir.path()), (std::vector<std::string>{"prefs.json"}));
}

// Eight small values never need a megabyte; a file beyond the cap is set
// aside unread rather than holding up the start.
TEST_F(PreferenceStoreTest, AFileBeyondTheCapIsSetAsideUnread) {
  std::string text = R"({"ints": {"Music": 1)";
  // Adds entries such as \"k0\": 0 until the text is just past the cap. The result is valid JSON,
  // so size is the only ground for refusing it.
  for (int i = 0; text.size() <= PreferenceStore::kMaxFileBytes; ++i) text += fmt::format(R"(, "k{}": {})", i, i);
  text += "}}";
  WriteRaw(text);
  PreferenceStore store;
  LogCapture log;
  EXPECT_FALSE(store.Open(PrefsPath()));
  // Music is the first entry, so even a partial read would have found it.
  EXPECT_FALSE(store.HasKey("Music"));
  const std::vector<std::string> files = FileSystem::ListFiles(dir.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].rfind("prefs.json.corrupt-", 0), 0u) << files[0];
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("more than the 1048576 a preferences file may"));
}

// Values too large for an int (and doubles) are dropped one by one; the
// rest of the file stays in use.
TEST_F(PreferenceStoreTest, OutOfRangeNumbersAreDroppedAndKept) {
  // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, so reading it as
  // signed before the range check would go wrong.
  WriteRaw(R"({"ints": {"PRIVACYPPSKEY": 1e300, "Music": 0, "big": 9223372036854775808}})");
  PreferenceStore store;
  LogCapture log;
  ASSERT_TRUE(store.Open(PrefsPath()));
  EXPECT_FALSE(store.HasKey("PRIVACYPPSKEY"));
  EXPECT_FALSE(store.HasKey("big"));
  // The default of 1 tells a stored 0 apart from a missing key.
  EXPECT_EQ(store.GetInt("Music", 1), 0);
  EXPECT_EQ(FileSystem::ListFiles(dir.path()).size(), 2u);
  // Two dropped values still make one warning.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PreferenceStoreTest, OpenReplacesWhatWasInMemory) {
  PreferenceStore store;
  store.SetInt("stale", 1);
  ASSERT_TRUE(store.Open(PrefsPath()));
  // Even with no file to load, Open empties the store first, so values set earlier do not mix with
  // those of the new path.
  EXPECT_FALSE(store.HasKey("stale"));
  EXPECT_EQ(store.FilePath(), PrefsPath());
}

TEST(PreferenceStoreCurrent, FallsBackToAnInMemoryStore) {
  PreferenceStore& fallback = PreferenceStore::Current();
  EXPECT_TRUE(fallback.FilePath().empty());
  {
    PreferenceStore mine;
    // Registers the address only; the store stays owned by this block.
    PreferenceStore::SetCurrent(&mine);
    EXPECT_EQ(&PreferenceStore::Current(), &mine);
    PreferenceStore::Current().SetInt("coins", 9);
    EXPECT_EQ(mine.GetInt("coins"), 9);
  }
  // A store that goes away takes itself out.
  EXPECT_EQ(&PreferenceStore::Current(), &fallback);
  PreferenceStore::SetCurrent(nullptr);
  EXPECT_EQ(&PreferenceStore::Current(), &fallback);
}

}  // namespace
}  // namespace engine
