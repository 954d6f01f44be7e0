/*
 * Checks when a riddle file cached in the data folder gives way to the shipped one and when it is
 * left alone. The fixture builds a temporary assets folder with a small new edition and a headless
 * harness over it; its tests write a cached copy, call EnsureUsable and then compare the folder's
 * files and the log. The outcome hangs on whether the cached text counts as an earlier shipped
 * edition. A test without the fixture holds the real asset files against that same list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/io/FileSystem.h"
#include "game/data/ContentFiles.h"
#include "support/TempDir.h"

namespace game {
namespace {

using engine::FileSystem;

// What an earlier release shipped and placed in the data folder: the riddles
// the game ships today, whose edition is on the list.
std::string EarlierEdition() {
  return FileSystem::ReadAllText(FileSystem::Combine(FileSystem::AssetsPath(), "Resources/Riddles.json")).value_or("");
}

constexpr const char* kNewEdition =
    R"({"randomLetters": ["a"], "tasksData": [{"name": "kitchen", "Levels": [{"rightAnswer": "Egg"}]}]})";

TEST(ContentEditionTest, EveryShippedRiddleFileIsOnTheListOfEditions) {
  for (const char* language : {"english", "deutsch", "francais", "espanol"}) {
    const std::string file = content::FileName(language);
    const std::optional<std::string> text =
        FileSystem::ReadAllText(FileSystem::Combine(FileSystem::AssetsPath(), "Resources/" + file));
    // A missing file ends the test here, before the optional is dereferenced below.
    ASSERT_TRUE(text) << file;
    EXPECT_TRUE(content::IsShippedEdition(content::EditionOf(*text)))
        << file << " changed: add its edition \"" << content::EditionOf(*text) << "\" to kShippedEditions";
  }
}

// The game updated over a data folder an earlier release filled: a new
// shipped edition in an assets folder of the test's own.
class ContentEditionsTest : public ::testing::Test {
 protected:
  // Members are built in declared order, so earlier is read before the harness is given the
  // temporary assets folder, and assets exists before h takes its path. Moving the fields would
  // break this.
  ContentEditionsTest() : earlier(EarlierEdition()), h(Options(assets.path())) {
    FileSystem::CreateDirectories(FileSystem::Combine(assets.path(), "Resources"));
    // The stream is a temporary, so the text is flushed and closed by the end of this statement.
    std::ofstream(FileSystem::Combine(assets.path(), "Resources/Riddles.json"), std::ios::binary) << kNewEdition;
  }
  static headless::HarnessOptions Options(const std::string& dir) {
    headless::HarnessOptions options;
    options.assetsDir = dir;
    return options;
  }
  // A failed ASSERT leaves only this helper; the calling test goes on.
  void Cache(const std::string& text) const { ASSERT_TRUE(FileSystem::WriteAllText(content::Path("english"), text)); }
  std::optional<std::string> Cached() const { return FileSystem::ReadAllText(content::Path("english")); }
  std::vector<std::string> Files() const { return FileSystem::ListFiles(h.DataDir()); }

  std::string earlier;
  testsupport::TempDir assets;
  headless::Harness h;
};

TEST_F(ContentEditionsTest, AnEarlierShippedEditionGivesWayAndIsKeptUnderADatedName) {
  ASSERT_FALSE(earlier.empty());
  Cache(earlier);
  EXPECT_TRUE(content::EnsureUsable("english"));
  EXPECT_EQ(Cached(), kNewEdition);
  const std::vector<std::string> files = Files();
  // One file is the new edition, the other the kept copy, which the test expects second in the
  // listing.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_THAT(files[1], ::testing::StartsWith("Riddles.json.edition-"));
  EXPECT_EQ(FileSystem::ReadAllText(FileSystem::Combine(h.DataDir(), files[1])), earlier);
  EXPECT_THAT(h.Log().Texts(), ::testing::Contains(::testing::StartsWith("Placed the new edition of Riddles.json")));
  // Once placed, the new edition stays: no second copy at the next start.
  EXPECT_TRUE(content::EnsureUsable("english"));
  EXPECT_EQ(Files().size(), 2u);
}

TEST_F(ContentEditionsTest, ADownloadedOrCurrentCopyIsLeftAsItIs) {
  const std::string downloaded =
      R"({"randomLetters": ["q"], "tasksData": [{"name": "fresh", "Levels": [{"rightAnswer": "new"}]}]})";
  // Cache overwrites the same file in the second pass, so a single name is expected both times; a
  // second one would mean a copy was set aside.
  for (const std::string& cached : {downloaded, std::string(kNewEdition)}) {
    SCOPED_TRACE(cached);
    Cache(cached);
    EXPECT_TRUE(content::EnsureUsable("english"));
    EXPECT_EQ(Cached(), cached);
    EXPECT_EQ(Files(), std::vector<std::string>{"Riddles.json"});
  }
}

}  // namespace
}  // namespace game
