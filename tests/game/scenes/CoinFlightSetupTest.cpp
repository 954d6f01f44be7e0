// The coin flights' values from the settings: a value that would exhaust
// memory or make coins crawl is brought within its range, with a warning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/headless/Harness.h"
#include "engine/core/Log.h"
#include "game/data/GameSettings.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

// One row of the table below: `values` becomes the whole coinAnimation object, and the numbers
// after it are what the manager must hold once the scene runs.
struct SetupCase {
  const char* name;
  nlohmann::json values;
  int32_t maxCoins;
  float minAnimDuration;
  float maxAnimDuration;
  float spread;
  bool warned;
};

class CoinFlightSetupTest : public ::testing::TestWithParam<SetupCase> {
 protected:
  // The settings are shared by the whole program, so they are emptied again, or the next test
  // would start with this case's values.
  ~CoinFlightSetupTest() override { GameSettings::Set(nlohmann::json::object()); }
};

TEST_P(CoinFlightSetupTest, KeepsEachValueInItsRange) {
  const SetupCase& c = GetParam();
  // Set before the scene loads, so the values are in place when the coin manager starts.
  GameSettings::Set({{"coinAnimation", c.values}});
  headless::HarnessOptions options;
  options.registerScenes = RegisterGameScenes;
  headless::Harness harness(options);
  harness.LoadScene("StartMenu");
  harness.Step();
  CoinAnimationManager* coins = CoinAnimationManager::Instance();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->maxCoins, c.maxCoins);
  // The pool is built in advance, one queued coin per maxCoins, which is why an unlimited 20000000
  // would cost memory at once.
  EXPECT_EQ(static_cast<int32_t>(coins->coinsQueue.size()), c.maxCoins);
  EXPECT_FLOAT_EQ(coins->minAnimDuration, c.minAnimDuration);
  EXPECT_FLOAT_EQ(coins->maxAnimDuration, c.maxAnimDuration);
  EXPECT_FLOAT_EQ(coins->spread, c.spread);
  int warnings = 0;
  for (const engine::LogLine& line : harness.Log().Lines())
    if (line.level == engine::LogLevel::Warning && line.text.starts_with("The setting coinAnimation.")) ++warnings;
  // Compares whether there was a warning, not how many: EndlessFlight has two values out of range.
  EXPECT_EQ(warnings > 0, c.warned);
}

// InRange sits exactly on the upper limits, 200 coins and 10 seconds, and must pass without a
// warning. BoundsCrossed asks for a minimum of 2 and a maximum of 1; the minimum wins and the
// maximum is raised to 2.
INSTANTIATE_TEST_SUITE_P(
    Settings, CoinFlightSetupTest,
    ::testing::Values(
        SetupCase{"Shipped", nlohmann::json::object(), 60, 0.6f, 1.2f, 0.6f, false},
        SetupCase{"InRange", {{"maxCoins", 200}, {"maxAnimDuration", 10}}, 200, 0.6f, 10, 0.6f, false},
        SetupCase{"PoolThatWouldExhaustMemory", {{"maxCoins", 20000000}}, 200, 0.6f, 1.2f, 0.6f, true},
        SetupCase{"NegativePool", {{"maxCoins", -5}}, 0, 0.6f, 1.2f, 0.6f, true},
        SetupCase{"EndlessFlight", {{"minAnimDuration", 1e30}, {"maxAnimDuration", 1e30}}, 60, 10, 10, 0.6f, true},
        SetupCase{"BoundsCrossed", {{"minAnimDuration", 2}, {"maxAnimDuration", 1}}, 60, 2, 2, 0.6f, true},
        SetupCase{"WildSpread", {{"spread", -1e9}}, 60, 0.6f, 1.2f, 0, true}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

}  // namespace
}  // namespace game
