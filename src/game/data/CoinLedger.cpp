/*
 * Each change reads the current numbers from the store, works out the new pair and passes it to
 * Write, which stores both before it raises Changed.
 */
#include "game/data/CoinLedger.h"

#include <algorithm>

#include "game/data/CoinBalance.h"
#include "game/data/SaveManager.h"

namespace game {

int32_t CoinLedger::Balance() const { return store_ ? store_->GetCoins() : 0; }

int32_t CoinLedger::Owed() const { return store_ ? store_->OwedCoins() : 0; }

void CoinLedger::Set(int64_t value) { Write(CoinBalance::Add(0, value), Owed()); }

void CoinLedger::Add(int64_t amount) { Write(CoinBalance::Add(Balance(), amount), Owed()); }

void CoinLedger::Owe(int64_t amount) {
  if (amount <= 0 || !store_) return;
  Write(Balance(), CoinBalance::Add(Owed(), amount));
}

int32_t CoinLedger::PayOwed(int64_t amount) {
  const int32_t owed = Owed();
  // Limits the payment to what is owed: with 30 owed, a request for 50 pays 30 and one for -5 pays
  // 0, which still goes through Write and raises Changed.
  const auto paid = static_cast<int32_t>(std::clamp<int64_t>(amount, 0, owed));
  Write(CoinBalance::Add(Balance(), paid), owed - paid);
  return paid;
}

void CoinLedger::Forgive(int64_t amount) {
  const int32_t owed = Owed();
  if (!store_ || amount <= 0 || owed == 0) return;
  Write(Balance(), owed - static_cast<int32_t>(std::min<int64_t>(amount, owed)));
}

void CoinLedger::Write(int32_t balance, int32_t owed) {
  if (store_) {
    store_->SetCoinsData(balance);
    store_->SetOwedCoins(owed);
  }
  Changed.Raise();
}

}  // namespace game
