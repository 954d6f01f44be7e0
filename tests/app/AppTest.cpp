/*
 * Checks which scene the app opens first, given the scenes registered with the engine. Each row
 * registers its names in order on a fresh headless engine and compares the choice.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace app {
namespace {

struct FirstSceneCase {
  std::vector<std::string> registered;
  std::string first;
};

// GoogleTest finds this by argument type and uses it to print the row in its messages.
void PrintTo(const FirstSceneCase& row, std::ostream* out) { *out << row.first; }

class FirstSceneTest : public ::testing::TestWithParam<FirstSceneCase> {};

TEST_P(FirstSceneTest, PrefersThePrivacyPolicyThenTheStartMenu) {
  headless::HeadlessBackend backend;
  engine::Engine engine(backend);
  for (const std::string& name : GetParam().registered) engine.RegisterScene(name, [] {});
  EXPECT_EQ(App::FirstScene(engine), GetParam().first);
}

// The first row lists PrivacyPolicy last, so preference beats order of registration. With neither
// preferred scene the first registered one, Loader, is taken, and with none registered the result
// is empty.
INSTANTIATE_TEST_SUITE_P(Registrations, FirstSceneTest,
                         ::testing::Values(FirstSceneCase{{"Loader", "StartMenu", "PrivacyPolicy"}, "PrivacyPolicy"},
                                           FirstSceneCase{{"Loader", "StartMenu"}, "StartMenu"},
                                           FirstSceneCase{{"Loader", "GameScene"}, "Loader"}, FirstSceneCase{{}, ""}));

}  // namespace
}  // namespace app
