// The assets checker passes the shipped assets and names each broken one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets-check/AssetsCheck.h"
#include "engine/io/FileSystem.h"
#include "support/TempDir.h"

namespace assetscheck {
namespace {

using engine::FileSystem;

// Joins the findings into one text, a line apiece. The tests search this text and also print it
// when they fail, so a failure shows what the checker said.
std::string Texts(const std::vector<Finding>& findings) {
  std::string all;
  for (const Finding& finding : findings) all += finding.file + ": " + finding.text + "\n";
  return all;
}

TEST(AssetsCheckTest, TheShippedAssetsAreSound) {
  const std::vector<Finding> findings = CheckAssets(FileSystem::AssetsPath());
  EXPECT_TRUE(findings.empty()) << Texts(findings);
}

// A case starts from a fresh copy of the shipped files, proves that the copy passes, then removes
// or rewrites one file. Whatever is found afterwards comes from that one change.
TEST(AssetsCheckTest, EachBrokenFileIsNamedWithWhatIsWrong) {
  struct Case {
    // Shown through SCOPED_TRACE, so a failure in the loop tells which case it belongs to.
    const char* name;
    const char* file;  // under the assets folder
    const char* text;  // nullptr: removed
    // A part of the expected text, not the whole line.
    const char* finding;
  } cases[] = {
      {"no settings", "settings.json", nullptr, "cannot be read"},
      {"settings not an object", "settings.json", "[]", "is not a JSON object"},
      {"no prices", "settings.json", R"({"dataManager":{"hintsCost":[]}})", "'hintsCost'"},
      {"a board out of range", "settings.json", R"({"dataManager":{"howMuchLettersOnBoard":-5}})",
       "outside 8 to 14; using 8"},
      {"no layouts", "layouts.json", nullptr, "cannot be read"},
      {"a layout table missing", "layouts.json", R"({})", "has no table \"PrivacyPolicy\""},
      {"a broken layout entry", "layouts.json", R"({"StartMenu":{"Play":{"at":[0,0]}}})", "unreadable entry"},
      {"broken English", "Resources/Strings/english.json", "{\"a\":", "is not valid JSON"},
      {"a text missing", "Resources/Strings/deutsch.json", R"({"menu.play":"SPIELEN"})", "lacks \"consent.title\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir assets;
    std::filesystem::copy(FileSystem::AssetsPath() + "/settings.json", assets.path() + "/settings.json");
    std::filesystem::copy(FileSystem::AssetsPath() + "/layouts.json", assets.path() + "/layouts.json");
    std::filesystem::create_directories(assets.path() + "/Resources/Strings");
    std::filesystem::copy(FileSystem::AssetsPath() + "/Resources/Strings", assets.path() + "/Resources/Strings");
    // Without this check a fault already in the copied files could satisfy the search below and
    // hide that the broken file went unnoticed.
    ASSERT_TRUE(CheckAssets(assets.path()).empty()) << Texts(CheckAssets(assets.path()));
    const std::string path = assets.path() + "/" + c.file;
    if (c.text == nullptr)
      std::filesystem::remove(path);
    else
      ASSERT_TRUE(FileSystem::WriteAllText(path, c.text));
    // The search is for parts of the text because one broken file can give several findings: an
    // empty layouts object lacks every shipped table, and the case names just one of them.
    const std::string found = Texts(CheckAssets(assets.path()));
    EXPECT_NE(found.find(c.finding), std::string::npos) << found;
    EXPECT_NE(found.find(c.file), std::string::npos) << found;
  }
}

}  // namespace
}  // namespace assetscheck
