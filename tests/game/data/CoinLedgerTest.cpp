/*
 * Tests the coin balance kept through a ledger on top of a save store, and the catalogue that
 * finds task categories by key. The ledger tests change coins and compare three things: the
 * balance, the store's own count and the number of change announcements; coins that are owed also
 * go through a saved file read back by a second store. The catalogue test replaces the whole
 * content twice and checks that lookups follow the newest one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/data/Catalogue.h"
#include "game/data/CoinLedger.h"
#include "game/data/SaveManager.h"
#include "support/TempDir.h"

namespace game {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Members are built in the order written: the path needs the folder, the store needs the path, and
// the subscription needs the ledger. The store starts with 100 coins.
class CoinLedgerTest : public ::testing::Test {
 protected:
  testsupport::TempDir folder;
  const std::string path = folder.path() + "/saves.json";
  SaveManager store{path, 100};
  CoinLedger ledger;
  int changes = 0;
  const engine::Connection counting = ledger.Changed.Subscribe([this] { ++changes; });

  void SetUp() override { ledger.Attach(&store); }
};

TEST_F(CoinLedgerTest, TheBalanceIsTheStoresAndNeitherWrapsNorGoesNegative) {
  // Sums are clamped to 0..kMax: kMax - 1 plus 5 gives kMax, and 10 minus 30 gives 0. The amount
  // is 64 bits wide, the balance 32.
  struct Case {
    int32_t start;
    int64_t amount;
    int32_t balance;
  } cases[] = {{100, 5, 105},      {100, -30, 70}, {10, -30, 0},          {kMax - 1, 5, kMax},
               {kMax, kMax, kMax}, {0, 0, 0},      {5, -int64_t{kMax}, 0}};
  for (const Case& c : cases) {
    ledger.Set(c.start);
    ledger.Add(c.amount);
    EXPECT_EQ(ledger.Balance(), c.balance) << c.start << " + " << c.amount;
    EXPECT_EQ(store.GetCoins(), c.balance) << "one place holds it";
  }
  ledger.Set(-7);
  EXPECT_EQ(store.GetCoins(), 0);
}

TEST_F(CoinLedgerTest, EveryChangeIsAnnouncedOnceAndNoChangeIsNot) {
  EXPECT_EQ(ledger.Balance(), 100);
  ledger.Add(0);  // earning nothing still counts as a change of the save
  EXPECT_EQ(changes, 1);
  ledger.Owe(0);
  ledger.Owe(-3);
  ledger.Forgive(4);  // nothing owed
  EXPECT_EQ(changes, 1);
  // Three more announcements: owing 3, forgiving 1 of them, and a payment of 0, which counts
  // although no coin moves.
  ledger.Owe(3);
  ledger.Forgive(1);
  ledger.PayOwed(0);
  EXPECT_EQ(changes, 4);
}

TEST_F(CoinLedgerTest, OwedCoinsAreInTheFileButPaidIntoTheBalanceOnlyOnce) {
  ledger.Owe(10);
  EXPECT_EQ(ledger.Balance(), 100);
  EXPECT_EQ(ledger.Owed(), 10);
  ASSERT_TRUE(store.Save(path));
  // A second store reads the file as a restart would: 100 in the balance plus 10 owed are saved as
  // 110.
  EXPECT_EQ(SaveManager(path, 0).GetCoins(), 110) << "a crash mid-flight loses nothing";

  // Of the 10 owed, 4 are paid (balance 104) and 2 forgiven, which leaves 4. Asking for 9 then
  // pays those 4 and ends at 108, with nothing owed.
  EXPECT_EQ(ledger.PayOwed(4), 4);
  ledger.Forgive(2);
  EXPECT_EQ(ledger.PayOwed(9), 4) << "no more than is owed";
  EXPECT_EQ(ledger.Balance(), 108);
  EXPECT_EQ(ledger.Owed(), 0);
  ASSERT_TRUE(store.Save(path));
  EXPECT_EQ(SaveManager(path, 0).GetCoins(), 108);
}

// Without Attach there is nowhere to keep coins, so both counts read 0. Add still announces its
// change, while Owe does not.
TEST(CoinLedgerWithoutStoreTest, CountsNothingAndStillAnnounces) {
  CoinLedger ledger;
  int changes = 0;
  const engine::Connection counting = ledger.Changed.Subscribe([&] { ++changes; });
  ledger.Add(50);
  ledger.Owe(5);
  EXPECT_EQ(ledger.Balance(), 0);
  EXPECT_EQ(ledger.Owed(), 0);
  EXPECT_EQ(changes, 1);
}

// Builds a category with the given number of levels; the order number is set afterwards and
// decides its place in Sorted().
TasksDictionary Category(const std::string& name, int order, int levels) {
  TasksDictionary category(name, levels, GameType::Default, 0);
  category.orderNumber = order;
  return category;
}

TEST(CatalogueTest, LooksUpEveryPlaceOfAKeyAndIndexesEachCatalogueAfresh) {
  Catalogue catalogue;
  EXPECT_FALSE(catalogue.All());
  EXPECT_EQ(catalogue.Named("a"), nullptr);
  EXPECT_EQ(catalogue.LevelsOf("a"), nullptr);
  EXPECT_TRUE(catalogue.Sorted().empty());

  catalogue.Replace({Category("b", 2, 1), Category("a", 1, 2), Category("b", 1, 3)});
  ASSERT_NE(catalogue.Named("b"), nullptr);
  // The key "b" stands at positions 0 and 2 of the list, and Named reports both in file order.
  EXPECT_EQ(*catalogue.Named("b"), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(catalogue.Named("B"), nullptr) << "keys are exact text";
  EXPECT_EQ(catalogue.LevelsOf("b"), &(*catalogue.All())[0].Levels) << "the first match, not a copy";
  std::vector<std::string> order;
  // The level count is added to the name to tell the two "b" entries apart: the one with order 1
  // has 3 levels, the one with order 2 has 1.
  for (const TasksDictionary* category : catalogue.Sorted())
    order.push_back(category->name + std::to_string(category->Levels.size()));
  EXPECT_EQ(order, (std::vector<std::string>{"a2", "b3", "b1"})) << "equal numbers keep file order";

  catalogue.Replace({Category("c", 1, 1)});
  EXPECT_EQ(catalogue.Named("b"), nullptr);
  ASSERT_NE(catalogue.Named("c"), nullptr);
  EXPECT_EQ(*catalogue.Named("c"), std::vector<size_t>{0});
}

}  // namespace
}  // namespace game
