#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Folders made in a quick row, with the earlier ones freed and their
// memory reused, each get a name of their own and exist until dropped.
TEST(TempDirTest, FoldersMadeInARowNeverShareAName) {
  std::set<std::string> names;
  std::vector<std::unique_ptr<testsupport::TempDir>> alive;
  for (int i = 0; i < 200; ++i) {
    if (i % 2 == 0) alive.clear();
    alive.push_back(std::make_unique<testsupport::TempDir>());
    const std::string path = alive.back()->path();
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    EXPECT_TRUE(names.insert(path).second) << "repeated: " << path;
  }
  const std::string last = alive.back()->path();
  alive.clear();
  EXPECT_FALSE(std::filesystem::exists(last));
}

}  // namespace
