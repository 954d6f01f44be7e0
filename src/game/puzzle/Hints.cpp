/*
 * Prices the hints and applies them to the puzzle board, for coins or for a watched advertisement.
 * Both ways use the same LetterEntry operations on the screen's cells and tiles; the coin way adds
 * payment, the solve sequence and the level record. A revealed letter may complete the answer, so
 * its verdict is passed back to the screen through a callback.
 */
#include "game/puzzle/Hints.h"

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/data/CoinCounter.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/UIManager.h"

namespace game {
namespace {

// The screen judges the answer a hint completed, as long as it lives.
std::function<void(bool)> VerdictOf(UIManager& screen) {
  // A Ref instead of the reference itself, so a verdict arriving after the screen is gone is
  // dropped.
  engine::Ref<UIManager> judge(&screen);
  return [judge](bool isCorrect) {
    if (UIManager* ui = judge.Get()) ui->CheckResult(isCorrect);
  };
}

}  // namespace

std::optional<int> Hints::Price(int hint) {
  const DataManager* hub = DataManager::Instance();
  if (!hub || hint < 0 || static_cast<size_t>(hint) >= hub->hintsCost.size()) return std::nullopt;
  return hub->hintsCost[static_cast<size_t>(hint)];
}

bool Hints::Affordable(int hint) {
  const DataManager* hub = DataManager::Instance();
  const std::vector<int>& prices = LevelManager::GetCostValues();
  // This reads the level's cost values, not the hub's hintsCost that Price reads. An index outside
  // the list counts as price 0, while without a hub the hint is not affordable.
  const int price = hint >= 0 && static_cast<size_t>(hint) < prices.size() ? prices[static_cast<size_t>(hint)] : 0;
  return hub && hub->GetCoinsCount() >= price;
}

bool Hints::CanAfford(int hint, bool soundOnRefusal) {
  if (Affordable(hint)) return true;
  if (soundOnRefusal) MusicManager::Play("wrong");
  coins::RefreshCounter();
  return false;
}

void Hints::UseWithCoins(UIManager& screen, int hint) {
  DataManager* hub = DataManager::Instance();
  engine::Object* counter = screen.coinText.Get();
  // The payment is tied to the counter's parent; without a counter or a parent it is null.
  engine::Transform* payment = counter && counter->Parent() ? counter->Parent()->GetTransform() : nullptr;
  switch (hint) {
    case kSolve:
      if (hub) hub->SpendCoins(kSolve, payment);
      screen.Keep(screen.StartSequence(screen.solvePuzzle()));
      break;
    case kRemoveWrongLetters:
      if (hub) hub->SpendCoins(kRemoveWrongLetters, payment);
      LetterEntry::RemoveWrongLetters(screen.letterFieldsList, screen.letterList, LevelManager::rightAnswerList);
      if (engine::Button* remove = screen.buttons[kRemoveWrongLetters].Get()) remove->SetInteractable(false);
      break;
    case kRevealLetter:
      // Paid only when a letter was actually revealed.
      LetterEntry::RevealLetter(screen.letterFieldsList, screen.letterList, LevelManager::rightAnswerList,
                                VerdictOf(screen), [hub, payment] {
                                  // Runs from inside RevealLetter, so unlike the other two hints
                                  // nothing is spent up front.
                                  if (hub) hub->SpendCoins(kRevealLetter, payment);
                                });
      break;
    default:
      break;
  }
  // A hint that solved the level has nothing left to record: the level
  // state already holds the next level's fresh record.
  if (!screen.IsLevelCompleted()) UIManager::HintEvent(hint, LevelManager::revealedLetterIndex);
}

void Hints::UseFromAdvertisement(UIManager& screen, int hint) {
  switch (hint) {
    case kRemoveWrongLetters:
      LetterEntry::RemoveWrongLetters(screen.letterFieldsList, screen.letterList, LevelManager::rightAnswerList);
      break;
    case kRevealLetter:
      // No payment callback is passed here, so the reveal leaves the balance alone.
      LetterEntry::RevealLetter(screen.letterFieldsList, screen.letterList, LevelManager::rightAnswerList,
                                VerdictOf(screen));
      break;
    default:
      break;
  }
}

}  // namespace game
