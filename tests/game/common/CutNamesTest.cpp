/*
 * Checks how file names become language names. The first test feeds paths straight to CutNames;
 * the second runs CheckAndWriteFilenames against a temporary assets folder and reads the result
 * from the hub's Languages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "game/data/DataManager.h"
#include "game/screens/StaticBehaviors.h"
#include "support/TempDir.h"

namespace game {
namespace {

TEST(CutNamesTest, PathsBecomeBareNames) {
  // What follows the last backslash is kept, up to its first dot, so "a.b.c" gives "a" and
  // "x\.hidden" gives an empty name. A forward slash does not separate: "unix/path/deutsch" stays
  // whole.
  const std::vector<std::string> in = {"C:\\data\\StreamingAssets\\english.json",
                                       "a.b.c",
                                       "plain",
                                       "dir\\",
                                       "",
                                       "x\\.hidden",
                                       "ru\\русский.json",
                                       "unix/path/deutsch.json"};
  const std::vector<std::string> out = {"english", "a", "plain", "", "", "", "русский", "unix/path/deutsch"};
  EXPECT_EQ(StaticBehaviors::CutNames(in), out);
}

TEST(CheckAndWriteFilenamesTest, LanguagesFromTheStreamingAssetsFolder) {
  testsupport::TempDir assets;
  headless::HarnessOptions options;
  options.assetsDir = assets.path();
  headless::Harness harness(options);
  engine::Object* object = engine::Object::Create("DataManager");
  auto* hub = object->AddComponent<DataManager>();
  hub->Languages = {"kept"};

  StaticBehaviors::CheckAndWriteFilenames();
  // The folder does not exist yet, so the old list stays, and this message is logged even though a
  // DataManager is there.
  EXPECT_EQ(hub->Languages, std::vector<std::string>{"kept"});
  EXPECT_EQ(harness.Log().Count("Cant check languages names, DataManager is not founded on the scene"), 1);

  const std::string folder = engine::FileSystem::Combine(assets.path(), "StreamingAssets");
  engine::FileSystem::CreateDirectories(folder);
  // Four files give three names, as english.json and its .meta leave one "english" between them.
  for (const char* file : {"english.json", "english.json.meta", "deutsch.json", "notes"})
    engine::FileSystem::WriteAllText(engine::FileSystem::Combine(folder, file), "{}");
  StaticBehaviors::CheckAndWriteFilenames();
  EXPECT_EQ(hub->Languages, (std::vector<std::string>{"deutsch", "english", "notes"}));
}

}  // namespace
}  // namespace game
