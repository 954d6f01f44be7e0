// The player's coins: the balance and the coins a reward owes but has not
// paid yet (a flight still in the air). Both numbers live in the progress
// store, because the save file carries them (the file's balance counts the
// owed coins as the player's already); the ledger is their only writer, and
// every change goes through one place, which then raises Changed, so its
// owner can mark the save as behind. Changed is not the hub's coinsUpdated,
// which keeps its own occasions (coins earned).
//
// Arithmetic saturates (CoinBalance): the balance never wraps past the
// largest 32-bit value and never goes below 0. Without a store there is
// nothing to count: the balance reads 0 and changes are dropped.
#pragma once

#include <cstdint>

#include "engine/core/Signal.h"

namespace game {

class SaveManager;

class CoinLedger {
 public:
  // A read-only face of the balance, for the hub's `coins`.
  class View {
   public:
    explicit View(const CoinLedger& ledger) : ledger_(&ledger) {}
    operator int32_t() const { return ledger_->Balance(); }

   private:
    const CoinLedger* ledger_;
  };

  // Raised after every change, once the numbers are written.
  engine::Signal<CoinLedger> Changed;

  // The store whose numbers these are (null: none yet).
  void Attach(SaveManager* store) { store_ = store; }

  int32_t Balance() const;
  int32_t Owed() const;

  // Puts the balance at `value` (clamped at 0), as a save that held it would.
  void Set(int64_t value);
  // Adds to the balance, or takes from it for a negative amount.
  void Add(int64_t amount);
  // Owes a reward's coins; nothing for an amount of 0 or less.
  void Owe(int64_t amount);
  // Moves up to `amount` owed coins into the balance (at most what is owed;
  // a change even for 0) and returns how many moved.
  int32_t PayOwed(int64_t amount);
  // Drops up to `amount` owed coins that will never land; no change when
  // there is nothing to drop.
  void Forgive(int64_t amount);

 private:
  // The one write path.
  void Write(int32_t balance, int32_t owed);

  SaveManager* store_ = nullptr;
};

}  // namespace game
