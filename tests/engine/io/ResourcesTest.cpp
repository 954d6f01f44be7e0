/*
 * Checks how resource names become files, against a throwaway directory tree instead of the real
 * assets. The fixture points the static assets path at a temporary directory, and each fixture
 * test then writes the files it needs and asks Resources for them by name. Lookup is tested for
 * extension order, for names that climb out of the folder and for symbolic links. The last test
 * checks the name rule alone, with no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because ResourcesPath, and so Inside, is used after it to build paths under the
    // temporary directory.
    FileSystem::SetAssetsPath(FileSystem::Combine(dir.path(), "assets"));
    fs::create_directories(FileSystem::ResourcesPath());
    fs::create_directories(Outside("secrets"));
  }
  void TearDown() override { FileSystem::SetAssetsPath(""); }

  static std::string Inside(const std::string& name) { return FileSystem::Combine(FileSystem::ResourcesPath(), name); }
  std::string Outside(const std::string& name) const { return FileSystem::Combine(dir.path(), name); }
  static void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // test reads it back. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
  }

  testsupport::TempDir dir;
};

TEST_F(ResourcesTest, FindsANameByItsFirstExtension) {
  Write(Inside("Riddles.json"), "[\"json\"]");
  Write(Inside("Riddles.txt"), "txt");
  Write(Inside("Notes.txt"), "notes");
  Write(Inside("LICENSE"), "as is");
  Write(Inside("Catégories/Été.json"), "{}");
  EXPECT_EQ(Resources::LoadText("Riddles"), "[\"json\"]");
  EXPECT_EQ(Resources::LoadText("Notes"), "notes");
  EXPECT_EQ(Resources::LoadText("LICENSE"), "as is");
  EXPECT_EQ(Resources::LoadText("Riddles.txt"), "txt");
  EXPECT_EQ(Resources::LoadText("Catégories/Été"), "{}");
  EXPECT_EQ(Resources::LoadText("Missing"), std::nullopt);
}

TEST_F(ResourcesTest, ResolvePathTriesTheGivenExtensionsInOrder) {
  Write(Inside("Pictures/Star.svg"), "<svg/>");
  Write(Inside("Pictures/Star.png"), "png");
  EXPECT_EQ(Resources::ResolvePath("Pictures/Star", {".png", ".svg"}), Inside("Pictures/Star.png"));
  EXPECT_EQ(Resources::ResolvePath("Pictures/Star", {".svg", ".png"}), Inside("Pictures/Star.svg"));
  // Star exists twice, but neither file ends in .jpg, so there is no fallback to an extension the
  // caller did not list.
  EXPECT_EQ(Resources::ResolvePath("Pictures/Star", {".jpg"}), std::nullopt);
  // A folder is not a resource.
  EXPECT_EQ(Resources::ResolvePath("Pictures", {""}), std::nullopt);
}

TEST_F(ResourcesTest, NamesThatWouldLeaveTheFolderFindNothing) {
  // Each of these would reach a real file if the name were taken at face value.
  Write(Outside("assets/x.json"), "outside");
  Write(Outside("x.json"), "outside");
  Write(Inside("a/b.json"), "inside");
  // Inside, but only reachable through a refused form of name.
  Write(Inside("b.json"), "inside");
  Write(Inside("Riddles.json"), "inside");
  Write(Outside("secrets/key.json"), "secret");
  // The names linked/key and key contain nothing suspicious. They must be refused because of where
  // the links lead, which the text of the name cannot show.
  fs::create_directory_symlink(Outside("secrets"), Inside("linked"));
  fs::create_symlink(Outside("secrets/key.json"), Inside("key.json"));
  fs::create_symlink("/etc/passwd", Inside("passwd"));

  // The explicit length 14 keeps the zero byte and the x after it. Without it the string would end
  // at Riddles.json, a file that exists, and the row would test nothing.
  const std::string names[] = {"../x",
                               "/etc/passwd",
                               "a/../../x",
                               "a/../b",
                               "..",
                               "a\\..\\..\\x",
                               "linked/key",
                               "key",
                               "passwd",
                               "",
                               std::string("Riddles.json\0x", 14),
                               "../assets/x",
                               "./../x"};
  for (const std::string& name : names) {
    EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    // The empty extension also tries the bare name, which matters for rows such as passwd that
    // have no .json file.
    EXPECT_FALSE(Resources::ResolvePath(name, {".json", ""}).has_value()) << name;
  }
  // A plain nested name still loads, so the refusals above do not come from a lookup that fails
  // for everything.
  EXPECT_EQ(Resources::LoadText("a/b"), "inside");
}

TEST_F(ResourcesTest, SymlinksThatStayInsideAreFollowed) {
  Write(Inside("Real/Words.json"), "[1]");
  // The link target is relative, so it is resolved from the folder holding the link and means
  // Inside("Real").
  fs::create_directory_symlink("Real", Inside("Alias"));
  EXPECT_EQ(Resources::LoadText("Alias/Words"), "[1]");
}

TEST(ResourcesName, SafeNames) {
  // Two dots are refused as a whole path segment, not as a substring: ..x and a..b/c pass, while
  // a/../b fails even though it would stay inside.
  for (const char* name : {"Riddles", "Pictures/Star.png", "a/./b", "..x", "x..", "a..b/c"}) {
    EXPECT_TRUE(Resources::IsSafeName(name)) << name;
  }
  for (const char* name : {"", "/abs", "..", "a/..", "../a", "a/../b", "a\\b"}) {
    EXPECT_FALSE(Resources::IsSafeName(name)) << name;
  }
}

}  // namespace
}  // namespace engine
