#include <gtest/gtest.h>

#include <vector>

#include "../puzzle/PuzzleScreen.h"
#include "game/data/DataManager.h"
#include "game/data/ReaderChoices.h"
#include "game/rewards/CoinAnimationManager.h"

namespace game {
namespace {

using puzzletest::Level;
using puzzletest::PuzzleScreen;

// The puzzle scene's coin manager with a pool of `pool` and flights of 0.5 to 1 s.
CoinAnimationManager* Manager(int pool) {
  CoinAnimationManager* manager = CoinAnimationManager::Instance();
  manager->coinsQueue.clear();
  manager->maxCoins = pool;
  manager->PrepareCoins();
  manager->minAnimDuration = 0.5f;
  manager->maxAnimDuration = 1.0f;
  manager->spread = 0.5f;
  return manager;
}

struct FlightCase {
  const char* name;
  int pool;
  std::vector<int> flights;  // started together
  int credited;
};

class CoinFlightTest : public ::testing::TestWithParam<FlightCase> {};

TEST_P(CoinFlightTest, EachLandingCreditsOneCoin) {
  const FlightCase& c = GetParam();
  PuzzleScreen puzzle({Level{"sun"}});
  CoinAnimationManager* manager = Manager(c.pool);
  const int before = puzzle.hub->GetCoinsCount();
  int updates = 0;
  DataManager::coinsUpdated.Subscribe(puzzle.hub, [&] { ++updates; });
  const int soundsBefore = puzzle.SoundCount("coins");

  for (int amount : c.flights) manager->Animate({0, 0, 0}, amount, {2, 3, 0}, 0.5f);
  puzzle.harness.RunFor(0.9);  // the delay and less than the shortest flight
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), before);
  puzzle.harness.RunFor(0.8);

  EXPECT_EQ(puzzle.hub->GetCoinsCount(), before + c.credited);
  EXPECT_EQ(updates, c.credited);
  EXPECT_EQ(puzzle.SoundCount("coins") - soundsBefore, c.credited);
  // Every coin is back in the pool, hidden.
  EXPECT_EQ(static_cast<int>(manager->coinsQueue.size()), c.pool);
  for (const auto& coin : manager->coinsQueue) EXPECT_FALSE(coin->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Flights, CoinFlightTest,
                         ::testing::Values(FlightCase{"AllArrive", 30, {25}, 25},
                                           FlightCase{"PoolTooSmall", 20, {25}, 20},
                                           FlightCase{"TwoFlightsShareThePool", 15, {10, 10}, 15},
                                           FlightCase{"NoCoins", 10, {0}, 0}),
                         [](const auto& info) { return info.param.name; });

// With motion turned down no coin crosses the screen, yet each one lands
// in its time and credits one coin, as the flight does.
TEST(CoinFlightTest, WithMotionTurnedDownNoCoinShowsAndEachStillCreditsOne) {
  PuzzleScreen puzzle({Level{"sun"}});
  reader::SetReducedMotion(true);
  CoinAnimationManager* manager = Manager(30);
  const int before = puzzle.hub->GetCoinsCount();
  int updates = 0;
  DataManager::coinsUpdated.Subscribe(puzzle.hub, [&] { ++updates; });
  manager->Animate({0, 0, 0}, 25, {2, 3, 0}, 0.5f);
  bool shown = false;
  for (int frame = 0; frame < 54; ++frame) {  // 0.9 s: the delay and less than the shortest flight
    puzzle.harness.Step();
    for (const auto& coin : manager->coinsQueue) shown |= coin->ActiveSelf();
  }
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), before);
  puzzle.harness.RunFor(0.8);
  EXPECT_FALSE(shown);
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), before + 25);
  EXPECT_EQ(updates, 25) << "one coin at a time";
  EXPECT_EQ(static_cast<int>(manager->coinsQueue.size()), 30);
}

TEST(CoinFlightTest, CoinsLandAtTheTargetOneAtATime) {
  PuzzleScreen puzzle({Level{"sun"}});
  CoinAnimationManager* manager = Manager(10);
  const engine::Vec3 target{2, 3, 0};
  const int before = puzzle.hub->GetCoinsCount();
  std::vector<int> seen;
  DataManager::coinsUpdated.Subscribe(puzzle.hub, [&] { seen.push_back(puzzle.hub->GetCoinsCount() - before); });
  manager->Animate({0, 0, 0}, 5, target, 0);
  puzzle.harness.Step();
  EXPECT_EQ(manager->coinsQueue.size(), 5u);
  puzzle.harness.RunFor(1.2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(manager->coinsQueue.size(), 10u);
  // The coins that flew last are at the back of the queue, where they landed.
  for (size_t i = 5; i < 10; ++i) {
    const engine::Vec3 at = manager->coinsQueue[i]->GetTransform()->Position();
    EXPECT_NEAR(at.x, target.x, 1e-3);
    EXPECT_NEAR(at.y, target.y, 1e-3);
  }
}

TEST(CoinFlightTest, ASecondManagerFromALaterLoadRemovesItself) {
  PuzzleScreen puzzle({Level{"sun"}, Level{"moon"}});
  CoinAnimationManager* first = CoinAnimationManager::Instance();
  ASSERT_NE(first, nullptr);
  puzzle.harness.LoadScene("GameScene");
  puzzle.harness.Step(2);
  EXPECT_EQ(CoinAnimationManager::Instance(), first);
  EXPECT_EQ(static_cast<int>(first->coinsQueue.size()), first->maxCoins);
  EXPECT_TRUE(puzzle.harness.Log().Contains("destroyed"));
}

}  // namespace
}  // namespace game
