#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../puzzle/PuzzleScreen.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "game/data/CoinBalance.h"
#include "game/data/DataManager.h"
#include "game/data/DataToSave.h"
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

// The balance as the save file holds it, not the store's memory.
int SavedCoins(const PuzzleScreen& puzzle) {
  const auto saved = engine::Json::FromJson<DataToSave>(
      engine::FileSystem::ReadAllText(engine::FileSystem::Combine(puzzle.harness.DataDir(), "saves.json"))
          .value_or(""));
  return saved ? saved->coinsCount : -1;
}

struct FlightCase {
  const char* name;
  int pool;
  std::vector<int> flights;  // started together
  int atOnce;                // paid as the delay ends: coins of flights without a free picture
  int64_t credited;
  int landings;  // coins that fly, each with its sound and its update
  int updates;   // landings plus one for each flight's coins beyond the pool
};

class CoinFlightTest : public ::testing::TestWithParam<FlightCase> {};

// Every reward is paid in full, however small the pool: coins without a
// picture are paid with the flight's last landing, or at once when none flies.
TEST_P(CoinFlightTest, EveryCoinIsPaidOnePerLandingAndTheRestWithTheLast) {
  const FlightCase& c = GetParam();
  PuzzleScreen puzzle({Level{"sun"}});
  CoinAnimationManager* manager = Manager(c.pool);
  const int before = puzzle.hub->GetCoinsCount();
  int updates = 0;
  const engine::Connection counting = DataManager::coinsUpdated.Subscribe([&] { ++updates; });
  const int soundsBefore = puzzle.SoundCount("coins");

  for (int amount : c.flights) manager->Animate({0, 0, 0}, amount, {2, 3, 0}, 0.5f);
  puzzle.harness.RunFor(0.4);  // within the delay
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), before);
  puzzle.harness.RunFor(0.5);  // past the delay, before the shortest flight lands
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), CoinBalance::Add(before, c.atOnce));
  puzzle.harness.RunFor(0.8);

  EXPECT_EQ(puzzle.hub->GetCoinsCount(), CoinBalance::Add(before, c.credited));
  EXPECT_EQ(updates, c.updates);
  EXPECT_EQ(puzzle.SoundCount("coins") - soundsBefore, c.landings);
  // Every coin is back in the pool, hidden.
  EXPECT_EQ(static_cast<int>(manager->coinsQueue.size()), c.pool);
  for (const auto& coin : manager->coinsQueue) EXPECT_FALSE(coin->ActiveSelf());
  // An earned flight is the player's money: written once all of it is paid.
  if (c.credited > 0) {
    EXPECT_EQ(SavedCoins(puzzle), puzzle.hub->GetCoinsCount());
  }
}

INSTANTIATE_TEST_SUITE_P(Flights, CoinFlightTest,
                         ::testing::Values(FlightCase{"AllArrive", 30, {25}, 0, 25, 25, 25},
                                           FlightCase{"PoolTooSmall", 20, {25}, 0, 25, 20, 21},
                                           FlightCase{"TwoFlightsShareThePool", 15, {10, 10}, 0, 20, 15, 16},
                                           FlightCase{"RewardAboveThePool", 60, {100}, 0, 100, 60, 61},
                                           FlightCase{"EmptyPoolPaysAtOnce", 0, {25}, 25, 25, 0, 1},
                                           FlightCase{
                                               "LargestRewardSaturates", 10, {2147483647}, 0, 2147483647, 10, 11},
                                           FlightCase{"NoCoins", 10, {0}, 0, 0, 0, 0}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(CoinFlightTest, AnEarnedFlightIsWrittenOnceAtItsLastLanding) {
  PuzzleScreen puzzle({Level{"sun"}});
  CoinAnimationManager* manager = Manager(30);
  const int before = puzzle.hub->GetCoinsCount();
  ASSERT_TRUE(puzzle.hub->SaveInstance()->Save(puzzle.hub->path));
  ASSERT_EQ(SavedCoins(puzzle), before);
  manager->Animate({0, 0, 0}, 25, {2, 3, 0}, 0);
  bool sawPartial = false;
  for (int frame = 0; frame < 300 && puzzle.hub->GetCoinsCount() < before + 25; ++frame) {
    puzzle.harness.Step();
    const int balance = puzzle.hub->GetCoinsCount();
    if (balance > before && balance < before + 25) {
      sawPartial = true;
      EXPECT_EQ(SavedCoins(puzzle), before) << "not at each coin";
    }
  }
  EXPECT_TRUE(sawPartial);
  EXPECT_EQ(SavedCoins(puzzle), before + 25);
}

// A level's reward was written as owed when it was won; coins beyond the
// pool are owed coins too, and paid, never forgiven.
TEST(CoinFlightTest, AnOwedRewardAboveThePoolIsPaidInFull) {
  PuzzleScreen puzzle({Level{"sun"}});
  CoinAnimationManager* manager = Manager(60);
  const int before = puzzle.hub->GetCoinsCount();
  puzzle.hub->OweCoins(100);
  manager->Animate({0, 0, 0}, 100, {2, 3, 0}, 0, CoinAnimationManager::Payment::Owed);
  puzzle.harness.RunFor(1.5);
  EXPECT_EQ(puzzle.hub->GetCoinsCount(), before + 100);
  EXPECT_EQ(puzzle.hub->OwedCoins(), 0);
}

// With motion turned down no coin crosses the screen, yet each one lands
// in its time and credits one coin, as the flight does.
TEST(CoinFlightTest, WithMotionTurnedDownNoCoinShowsAndEachStillCreditsOne) {
  PuzzleScreen puzzle({Level{"sun"}});
  reader::SetReducedMotion(true);
  CoinAnimationManager* manager = Manager(30);
  const int before = puzzle.hub->GetCoinsCount();
  int updates = 0;
  const engine::Connection counting = DataManager::coinsUpdated.Subscribe([&] { ++updates; });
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
  const engine::Connection watching =
      DataManager::coinsUpdated.Subscribe([&] { seen.push_back(puzzle.hub->GetCoinsCount() - before); });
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
