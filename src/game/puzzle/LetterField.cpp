#include "game/puzzle/LetterField.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "game/data/DataManager.h"
#include "game/puzzle/UIManager.h"

namespace game {

void LetterField::Awake() {
  // The cell template gives every cell, gaps included, all three.
  ENGINE_CHECK_WIRED(text);
  ENGINE_CHECK_WIRED(background);
  ENGINE_CHECK_WIRED(wrongMark);
}

void LetterField::ShowWrong(bool wrong) { wrongMark->SetActive(wrong); }

bool LetterField::ShowsWrong() const { return wrongMark->ActiveSelf(); }

void LetterField::OnBeginDrag(const engine::PointerEvent&) {}

void LetterField::OnDrag(const engine::PointerEvent& event) {
  const DataManager* hub = DataManager::Instance();
  if (!hub || !hub->RemoveClearButtons || isDragged) return;
  // Measured from the press point in either direction: pressed at x 500, the swipe counts below
  // 300 or above 700.
  if (std::fabs(event.position.x - event.pressPosition.x) <= swipeDistance) return;
  if (UIManager* screen = UIManager::Instance()) screen->ClearAll();
  // Stays set until the drag ends, so further movement clears nothing more.
  isDragged = true;
}

void LetterField::OnEndDrag(const engine::PointerEvent&) { isDragged = false; }

// The face follows the lock, whoever set it, without touching colours
// someone else gave the cell meanwhile.
void LetterField::Update() {
  if (isLocked == showsLocked_) return;
  showsLocked_ = isLocked;
  background->color = isLocked ? lockedColor : emptyColor;
}

}  // namespace game
