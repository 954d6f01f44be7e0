#include "game/rewards/WatchAdLook.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/AdsController.h"

namespace game {

void WatchAdLook::Awake() {
  // Checked here rather than in Start: the look is first set as the button is enabled.
  bool wired = ENGINE_CHECK_WIRED(face) && ENGINE_CHECK_WIRED(notReady);
  for (size_t i = 0; wired && i < faded.size(); ++i) wired = engine::CheckWired(*this, faded[i], "faded");
  if (!wired) return SetEnabled(false);
  Keep(AdsController::OnReadinessChanged.Subscribe([this] {
    Refresh();
    // The news may come between frames: the new look needs one.
    engine::Frames::Request();
  }));
}

void WatchAdLook::Refresh() {
  const bool ready = AdsController::RewardedReady();
  // An empty shows_ differs from both true and false, so the first Refresh always applies a look.
  if (shows_ != ready) Show(ready);
}

void WatchAdLook::Show(bool ready) {
  shows_ = ready;
  if (!kept_) {
    kept_ = true;
    faceColor_ = face->color;
    for (const auto& ref : faded) fadedColors_.push_back(ref->color);
  }
  face->color = ready ? faceColor_ : waitingFaceColor;
  for (size_t i = 0; i < faded.size(); ++i) {
    engine::Graphic* graphic = faded[i].Get();
    engine::Color color = fadedColors_[i];
    if (!ready) {
      if (waitingInk && dynamic_cast<engine::Text*>(graphic))
        color = {waitingInk->r, waitingInk->g, waitingInk->b, color.a};
      color.a *= fadedAlpha;
    }
    graphic->color = color;
  }
  notReady->SetActive(!ready);
}

}  // namespace game
