#include "game/rewards/WatchAdLook.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/AdsController.h"

namespace game {

void WatchAdLook::Awake() {
  Keep(AdsController::OnReadinessChanged.Subscribe([this] {
    Refresh();
    // The news may come between frames: the new look needs one.
    engine::Frames::Request();
  }));
}

void WatchAdLook::Refresh() {
  const bool ready = AdsController::RewardedReady();
  if (shows_ != ready) Show(ready);
}

void WatchAdLook::Show(bool ready) {
  shows_ = ready;
  if (!kept_) {
    kept_ = true;
    if (const engine::Image* image = face.Get()) faceColor_ = image->color;
    for (const auto& ref : faded) fadedColors_.push_back(ref.Get() ? ref.Get()->color : engine::Color{1, 1, 1, 1});
  }
  if (engine::Image* image = face.Get()) image->color = ready ? faceColor_ : waitingFaceColor;
  for (size_t i = 0; i < faded.size(); ++i) {
    engine::Graphic* graphic = faded[i].Get();
    if (!graphic) continue;
    engine::Color color = fadedColors_[i];
    if (!ready) {
      if (waitingInk && dynamic_cast<engine::Text*>(graphic))
        color = {waitingInk->r, waitingInk->g, waitingInk->b, color.a};
      color.a *= fadedAlpha;
    }
    graphic->color = color;
  }
  if (engine::Object* caption = notReady.Get()) caption->SetActive(!ready);
}

}  // namespace game
