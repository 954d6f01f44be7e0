/*
 * Compares the coin balance with the hint's price and switches the control between its built look
 * and a short-of-coins look. Enabling, an outside Refresh and the frame update all lead to Show,
 * which acts only when the answer changes.
 */
#include "game/puzzle/HintAffordance.h"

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

void HintAffordance::Refresh() { Show(Affordable()); }

// Coins change in frames of their own (a tap, a landing coin), so a look
// taken each frame follows them without anyone telling it.
void HintAffordance::Update() {
  const bool affordable = Affordable();
  if (shows_ != affordable) Show(affordable);
}

void HintAffordance::Show(bool affordable) {
  // `shows_` starts empty, so the first call gets past this even when the hint is affordable.
  if (shows_ == affordable) return;
  shows_ = affordable;
  // Captured before the first write below; later the lock and faded values would be taken for the
  // built look.
  if (!kept_) {
    kept_ = true;
    if (const engine::Text* text = price.Get()) priceColor_ = text->color;
    if (const engine::Image* image = face.Get()) faceColor_ = image->color;
    if (const engine::Image* icon = coinIcon.Get()) coinSprite_ = icon->sprite;
    for (const auto& ref : faded) fadedAlphas_.push_back(ref.Get() ? ref.Get()->color.a : 1);
  }
  if (engine::Text* text = price.Get()) text->color = affordable ? priceColor_ : shortPriceColor;
  if (engine::Image* image = face.Get()) image->color = affordable ? faceColor_ : shortFaceColor;
  if (engine::Image* icon = coinIcon.Get()) icon->sprite = affordable ? coinSprite_ : lockSprite;
  // Paired by index, so `faded` must keep its size and order after the first Show.
  for (size_t i = 0; i < faded.size(); ++i)
    if (engine::Graphic* graphic = faded[i].Get())
      graphic->color.a = affordable ? fadedAlphas_[i] : fadedAlphas_[i] * fadedAlpha;
}

}  // namespace game
