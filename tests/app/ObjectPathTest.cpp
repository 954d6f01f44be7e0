/*
 * Checks that paths and objects map onto each other across the active and the persistent scene.
 * The fixture builds a small tree with repeated names, and the tests walk it and look up good and
 * bad paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ObjectPath.h"
#include "backend/headless/Harness.h"
#include "engine/core/Object.h"

namespace app {
namespace {

using engine::Object;

// Two roots named alike in the active scene and a third in the persistent
// one: all three count as siblings.
class ObjectPathTest : public ::testing::Test {
 protected:
  ObjectPathTest() {
    harness_.Engine().RegisterScene("Tree", [] {
      Object* first = Object::Create("Root");
      Object::Create("Item", first);
      Object::Create("Item", first)->SetActive(false);
      Object::Create("Other", first);
      Object::Create("Root");
      Object* kept = Object::Create("Root");
      Object::Create("Item", kept);
      // Moves the third Root to the persistent scene, which is listed after the active one, so it
      // becomes Root[2].
      Object::DontDestroyOnLoad(kept);
    });
    harness_.LoadScene("Tree");
  }

  headless::Harness harness_;
};

TEST_F(ObjectPathTest, EveryObjectHasOnePathThatFindsIt) {
  std::vector<std::string> paths;
  // Each visited path is tested both ways: finding it must give the object, and naming the object
  // must give the path.
  ObjectPath::ForEach(harness_.Engine(), [&](Object& object, const std::string& path, bool) {
    paths.push_back(path);
    EXPECT_EQ(ObjectPath::Find(harness_.Engine(), path), &object) << path;
    EXPECT_EQ(ObjectPath::Of(harness_.Engine(), &object), path);
  });
  // The walk goes parent first, then children in order. The first of equal names carries no index,
  // and the inactive Item[1] is listed too.
  EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/Item", "Root/Item[1]", "Root/Other", "Root[1]", "Root[2]",
                                             "Root[2]/Item"}));
}

TEST_F(ObjectPathTest, FindsNthNamesAndNothingElse) {
  engine::Engine& engine = harness_.Engine();
  EXPECT_EQ(ObjectPath::Find(engine, "Root[0]/Item"), ObjectPath::Find(engine, "Root/Item"));
  EXPECT_NE(ObjectPath::Find(engine, "Root/Item[1]"), nullptr);
  // Covers empty parts, indexes past the last sibling, indexes that are not plain numbers, and
  // "Item", which exists only below a root.
  for (const char* missing : {"", "Root/", "Root[3]", "Root/Item[2]", "Root/Item[x]", "Item", "Root//Item", "Root[-1]"})
    EXPECT_EQ(ObjectPath::Find(engine, missing), nullptr) << missing;
  EXPECT_EQ(ObjectPath::Of(engine, nullptr), "");
}

}  // namespace
}  // namespace app
