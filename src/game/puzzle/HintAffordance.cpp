/*
 * Switches a hint control between its normal look and its short-of-coins look. Update polls the
 * balance each frame, and Show does the work only when the answer differs from the look already
 * applied.
 */
#include "game/puzzle/HintAffordance.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/puzzle/Hints.h"

namespace game {

bool HintAffordance::Affordable() const {
  const DataManager* hub = DataManager::Instance();
  const std::optional<int> cost = Hints::Price(hint);
  return !hub || !cost || hub->GetCoinsCount() >= *cost;
}

void HintAffordance::Awake() {
  ENGINE_CHECK_WIRED(price);
  ENGINE_CHECK_WIRED(coinIcon);
  ENGINE_CHECK_WIRED(face);
}

void HintAffordance::Refresh() { Show(Affordable()); }

// Coins change in frames of their own (a tap, a landing coin), so a look
// taken each frame follows them without anyone telling it.
void HintAffordance::Update() {
  const bool affordable = Affordable();
  if (shows_ != affordable) Show(affordable);
}

void HintAffordance::Show(bool affordable) {
  // shows_ starts empty, which equals neither true nor false, so the first call gets through.
  if (shows_ == affordable) return;
  shows_ = affordable;
  if (!kept_) {
    kept_ = true;
    priceColor_ = price->color;
    faceColor_ = face->color;
    coinSprite_ = coinIcon->sprite;
    for (const auto& ref : faded) fadedAlphas_.push_back(ref.Get() ? ref.Get()->color.a : 1);
  }
  price->color = affordable ? priceColor_ : shortPriceColor;
  face->color = affordable ? faceColor_ : shortFaceColor;
  coinIcon->sprite = affordable ? coinSprite_ : lockSprite;
  // fadedAlphas_ runs parallel to `faded`, which must keep its size and order after the first
  // Show. Fading starts from the kept alpha, so 0.8 becomes 0.36 however often the look changes.
  for (size_t i = 0; i < faded.size(); ++i)
    if (engine::Graphic* graphic = faded[i].Get())
      graphic->color.a = affordable ? fadedAlphas_[i] : fadedAlphas_[i] * fadedAlpha;
}

}  // namespace game
