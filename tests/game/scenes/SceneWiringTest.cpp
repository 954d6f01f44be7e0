// Every scene gives its behaviours the references they check as they start,
// and a reference gone missing is named once instead of leaving a button
// that does nothing.
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/Harness.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Reachability.h"
#include "engine/ui/Button.h"
#include "game/data/GameSettings.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/PrivacyPolicyManager.h"

namespace game {
namespace {

constexpr const char* kUnwired = "Unwired reference";

int UnwiredLines(const engine::LogCapture& log) {
  int count = 0;
  for (const std::string& text : log.Texts()) count += text.find(kUnwired) != std::string::npos ? 1 : 0;
  return count;
}

class SceneWiringTest : public ::testing::TestWithParam<const char*> {
 protected:
  SceneWiringTest() {
    GameSettings::Load(GameSettings::DefaultPath());
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  }
  ~SceneWiringTest() override {
    engine::Reachability::SetOverride(std::nullopt);
    GameSettings::Set(nlohmann::json::object());
    engine::SetAssertionsFatal(true);
  }

  static headless::HarnessOptions Options() {
    headless::HarnessOptions options;
    options.registerScenes = RegisterGameScenes;
    return options;
  }
  headless::Harness harness{Options()};
};

// Opened on its own, as a designer would try it: a missing reference would
// stop the run here.
TEST_P(SceneWiringTest, EveryBehaviourFindsWhatItsSceneGaveIt) {
  ASSERT_TRUE(harness.LoadScene(GetParam()));
  harness.RunFor(1.0);
  EXPECT_EQ(UnwiredLines(harness.Log()), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneWiringTest,
                         ::testing::Values(kPrivacyPolicyScene, kLoaderScene, kStartMenuScene, kPuzzlesScene,
                                           kGameScene),
                         [](const auto& scene) { return std::string(scene.param); });

// A player's build names the field once and carries on; the consent screen
// it belongs to stays out of the way rather than half working.
TEST_F(SceneWiringTest, AMissingReferenceIsOneLineNamingItAndTheScreenStaysQuiet) {
  engine::SetAssertionsFatal(false);
  ASSERT_TRUE(harness.LoadScene(kPrivacyPolicyScene));
  auto* consent = engine::Object::FindObjectOfType<PrivacyPolicyManager>();
  ASSERT_NE(consent, nullptr);
  consent->linkNotice.Reset();
  harness.Log().Clear();
  harness.RunFor(1.0);

  ASSERT_EQ(UnwiredLines(harness.Log()), 1);
  std::string line;
  for (const std::string& text : harness.Log().Texts())
    if (text.find(kUnwired) != std::string::npos) line = text;
  EXPECT_NE(line.find("game::PrivacyPolicyManager of object 'Canvas'"), std::string::npos) << line;
  EXPECT_NE(line.find("has no 'linkNotice'"), std::string::npos) << line;
  EXPECT_FALSE(consent->IsActiveAndEnabled());
  EXPECT_FALSE(consent->PrivacyPolicy->ActiveInHierarchy());
  // Nothing was given a handler: accepting does nothing, and the game runs on.
  consent->acceptPrivacy->Press();
  harness.RunFor(0.5);
  EXPECT_EQ(harness.Engine().ActiveScene().Name(), kPrivacyPolicyScene);
}

}  // namespace
}  // namespace game
