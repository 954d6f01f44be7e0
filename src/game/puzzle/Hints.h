// The puzzle screen's three hints in one place: what each costs, how it is
// paid (coins from the balance, or a watched advertisement) and what it
// does to the board. The screen calls it when the player buys a hint with
// coins; the ad dispatcher reaches it through the screen (AdRewardTarget)
// when an advertisement pays for one.
//
// The two ways differ only as the rules of the game have them: a hint paid
// by an advertisement costs no coins, leaves the remove button as it was,
// is not recorded in the level's state, and its solve runs as a sequence
// of the screen itself (the dispatcher asks AdRewardTarget::StartSolving).
#pragma once

#include <optional>

namespace game {

class UIManager;

class Hints {
 public:
  // Hint indexes, as the popup, the prices and the advertisement reasons number them.
  static constexpr int kSolve = 0;
  static constexpr int kRemoveWrongLetters = 1;
  static constexpr int kRevealLetter = 2;

  // The price the designer set for hint `hint` (shown on the screen and in
  // the popup), or nothing for no such hint or no hub.
  static std::optional<int> Price(int hint);
  // The balance covers the hint's price for this level.
  static bool Affordable(int hint);
  // Affordable; when not, refreshes the coin counter and (when asked) plays "wrong".
  static bool CanAfford(int hint, bool soundOnRefusal);

  // Bought with coins: paid from the balance (the reveal only when a letter
  // was placed), done, and recorded in the level's state unless it solved
  // the level.
  static void UseWithCoins(UIManager& screen, int hint);
  // Paid by a watched advertisement: removing letters or revealing one
  // (the solve is the dispatcher's sequence).
  static void UseFromAdvertisement(UIManager& screen, int hint);
};

}  // namespace game
