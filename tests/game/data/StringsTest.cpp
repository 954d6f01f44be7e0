/*
 * Checks the game's texts at two levels. One test parses the shipped JSON tables directly and
 * compares each translation with the English one, key by key. The others go through strings::Say,
 * Count and PluralCategory, some on the shipped tables and some on small tables written to a
 * temporary assets folder. Those write the files first, start a harness on that folder and then
 * call strings::Forget before the first lookup.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/Strings.h"
#include "support/TempDir.h"

namespace game {
namespace {

using engine::FileSystem;

// Read with the game's own assets in place.
nlohmann::json ShippedTable(const std::string& language) {
  // The harness lives until the return, so the assets path is asked for and the file is read while
  // it is in place.
  headless::Harness h;
  std::ifstream file(
      FileSystem::Combine(FileSystem::Combine(FileSystem::AssetsPath(), "Resources/Strings"), language + ".json"));
  // With exceptions off, a missing or malformed file gives a discarded value, for which
  // is_object() is false. The callers assert on that.
  return nlohmann::json::parse(file, nullptr, false);
}

// The names in braces: "{solved} of {n}" -> solved, n.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> found;
  // An opening brace with no closing one adds no name. The set ignores order and repeats, so a
  // translation may move a placeholder or use it twice.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1))
    if (const size_t close = text.find('}', open); close != std::string::npos)
      found.insert(text.substr(open + 1, close - open - 1));
  return found;
}

// A missing key would read in English on a German screen: every shipped
// table has every key, each form with the English placeholders.
TEST(StringsTest, EveryTableHasEveryKeyWithTheSamePlaceholders) {
  const nlohmann::json english = ShippedTable("english");
  ASSERT_TRUE(english.is_object());
  for (const std::string language : {"deutsch", "francais", "espanol"}) {
    SCOPED_TRACE(language);
    const nlohmann::json table = ShippedTable(language);
    ASSERT_TRUE(table.is_object()) << "no table";
    for (const auto& [key, source] : english.items()) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(table.contains(key)) << "missing";
      // A plural entry is judged by its English "other" form. Both translated forms must carry
      // that same set, so a "one" form that spells the number out instead of using {n} fails.
      const std::set<std::string> wanted =
          Placeholders(source.is_string() ? source.get<std::string>() : source["other"].get<std::string>());
      if (source.is_string()) {
        ASSERT_TRUE(table[key].is_string());
        EXPECT_EQ(Placeholders(table[key].get<std::string>()), wanted);
        continue;
      }
      ASSERT_TRUE(table[key].is_object());
      for (const char* form : {"one", "other"}) {
        ASSERT_TRUE(table[key].contains(form)) << form;
        EXPECT_EQ(Placeholders(table[key][form].get<std::string>()), wanted) << form;
      }
    }
    // The reverse direction: a misspelt key in a translation turns up here as one that English
    // lacks.
    for (const auto& [key, text] : table.items()) EXPECT_TRUE(english.contains(key)) << "unknown key " << key;
  }
}

TEST(StringsTest, EnglishReadsAsTheGameAlwaysDid) {
  headless::Harness h;
  EXPECT_EQ(strings::Count("category.locked", 5), "Solve 5 Puzzles");
  // A count of 1 keeps the plural noun, so this wording is pinned as it stands and must not be
  // "corrected" in the table.
  EXPECT_EQ(strings::Count("category.locked", 1), "Solve 1 Puzzles");
  EXPECT_EQ(strings::Count("grid.progress", 10, {{"solved", "3"}}), "3 of 10 solved");
  EXPECT_EQ(strings::Say("hints.use", {{"price", "40"}}), "USE 40");
  EXPECT_EQ(strings::Say("loader.status"), "Fetching fresh riddles…");
}

TEST(StringsTest, PluralFormsFollowEachLanguagesRule) {
  EXPECT_EQ(strings::PluralCategory("francais", 0), "one");
  EXPECT_EQ(strings::PluralCategory("francais", 2), "other");
  for (const char* language : {"english", "deutsch", "espanol"}) {
    EXPECT_EQ(strings::PluralCategory(language, 0), "other") << language;
    EXPECT_EQ(strings::PluralCategory(language, 1), "one") << language;
    // 21 rules out a rule that goes by the last digit, which would answer "one".
    EXPECT_EQ(strings::PluralCategory(language, 21), "other") << language;
  }
}

// A table of the test's own: what it lacks, or cannot format, reads in English.
TEST(StringsTest, AMissingOrBrokenTextReadsInEnglish) {
  // Declared before the harness, so the folder is destroyed after it.
  testsupport::TempDir assets;
  const std::string folder = FileSystem::Combine(assets.path(), "Resources/Strings");
  FileSystem::CreateDirectories(folder);
  // The stream is a temporary: it is flushed and closed at the end of this statement, before
  // anything reads the file.
  std::ofstream(FileSystem::Combine(folder, "english.json"))
      << R"({"a": "Apple", "b": "Solve {n}", "c": {"one": "{n} coin", "other": "{n} coins"}})";
  std::ofstream(FileSystem::Combine(folder, "francais.json"))
      << R"({"a": "Pomme", "b": "Résous {n", "c": {"one": "{n} pièce", "other": "{n} pièces"}})";
  headless::HarnessOptions options;
  options.assetsDir = assets.path();
  headless::Harness h(options);
  engine::PreferenceStore::Current().SetString(kLanguageKey, "francais");
  strings::Forget();
  EXPECT_EQ(strings::Say("a"), "Pomme");
  EXPECT_EQ(strings::Count("b", 3), "Solve 3") << "the French text cannot be formatted";
  // French puts zero in the "one" form, hence the singular noun after 0.
  EXPECT_EQ(strings::Count("c", 0), "0 pièce");
  EXPECT_EQ(strings::Count("c", 2), "2 pièces");
  // A key in neither table comes back as its own name.
  EXPECT_EQ(strings::Say("zzz"), "zzz");
  // The switch back to English shows without another Forget, so a changed language preference is
  // picked up by the next lookup.
  engine::PreferenceStore::Current().SetString(kLanguageKey, "english");
  EXPECT_EQ(strings::Say("a"), "Apple");
}

TEST(StringsTest, AMissingBrokenOrPartialEnglishTableReadsAsShipped) {
  // Three cases: no file, JSON cut off in the middle, and a valid table with a single key. The
  // cast gives the list one element type, as a bare nullptr would not deduce with the strings.
  for (const char* text : {static_cast<const char*>(nullptr), "{\"menu.play\": ", R"({"menu.play": "GO"})"}) {
    SCOPED_TRACE(text ? text : "missing");
    testsupport::TempDir assets;
    const std::string folder = FileSystem::Combine(assets.path(), "Resources/Strings");
    FileSystem::CreateDirectories(folder);
    if (text) std::ofstream(FileSystem::Combine(folder, "english.json")) << text;
    headless::HarnessOptions options;
    options.assetsDir = assets.path();
    headless::Harness h(options);
    strings::Forget();
    EXPECT_EQ(strings::Say("consent.accept"), "Accept and play");
    // Just the third table supplies this key, so "GO" wins there and the shipped "PLAY" fills in
    // for the other two.
    EXPECT_EQ(strings::Say("menu.play"), text && std::string(text).find("GO") != std::string::npos ? "GO" : "PLAY");
  }
  strings::Forget();
}

}  // namespace
}  // namespace game
