#include "game/puzzle/HintPopup.h"

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/Haptics.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/puzzle/HintAffordance.h"
#include "game/puzzle/Hints.h"
#include "game/rewards/AdsManager.h"

namespace game {

void HintPopup::Awake() {
  // The popup wakes as it first opens, before it is filled.
  ENGINE_CHECK_WIRED(hintButton);
  ENGINE_CHECK_WIRED(watchAd);
  ENGINE_CHECK_WIRED(close);
  ENGINE_CHECK_WIRED(hintText);
  ENGINE_CHECK_WIRED(coinText);
  ENGINE_CHECK_WIRED(hintImage);
  ENGINE_CHECK_WIRED(buyLook);
}

void HintPopup::Initialize(int hint) {
  index = hint;
  const bool known = hint >= 0 && static_cast<size_t>(hint) < titles.size();
  hintText->text = known ? strings::Say(titles[static_cast<size_t>(hint)]) : std::string();
  hintImage->sprite = known ? "Hints/" + images[static_cast<size_t>(hint)] : std::string();
  coinText->text = strings::Say("hints.use", {{"price", std::to_string(Hints::Price(hint).value_or(0))}});
  buyLook->hint = hint;
  buyLook->Refresh();

  // Only the handlers of an earlier opening go; the scene's stay.
  hintButton->onClick.RemoveAllListeners();
  hintButton->onClick.AddListener(this, [this, hint] { BuyClicked(hint); });
  watchAd->onClick.RemoveAllListeners();
  // The hint index is the advertisement's reason.
  watchAd->onClick.AddListener([hint] {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(static_cast<AdCallType>(hint));
  });
  close->onClick.RemoveAllListeners();
  close->onClick.AddListener([] { MusicManager::Play("blup"); });
}

void HintPopup::BuyClicked(int hint) {
  const DataManager* hub = DataManager::Instance();
  if (hub && hub->GetCoinsCount() >= Hints::Price(hint).value_or(0)) {
    UseHint(hint);
    MusicManager::Play("blup");
    return;
  }
  // Short of coins: point at the other way to get the hint.
  engine::Tween::KillAll(watchAd->Owner()->GetTransform(), true);
  engine::Tween::ShakeX(watchAd->Owner()->GetTransform(), refuseShakeTime, refuseShakeAmount);
  haptics::Vibrate(platform::HapticNotification::Warning, 1);
}

void HintPopup::UseHint(int hint) {
  // Copied first: the handler may rewire the popup.
  if (std::function<void(int)> handler = OnHintClicked) handler(hint);
  engine::PopupTransition::Close(Owner());
}

// A hidden popup keeps no purchase handler, so Initialize has to run again before the next
// purchase.
void HintPopup::OnDisable() {
  if (engine::Button* button = hintButton.Get()) button->onClick.RemoveAllListeners();
}

}  // namespace game
