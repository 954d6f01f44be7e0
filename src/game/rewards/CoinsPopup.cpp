/*
 * Fills in the earn-coins offer and hands a tap on it to AdsManager; the coins are paid later,
 * when the show ends.
 */
#include "game/rewards/CoinsPopup.h"

#include <string>

#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/rewards/AdsManager.h"

namespace game {

void CoinsPopup::Awake() {
  // Checked on the first showing, before Initialize gives the buttons their handlers.
  if (!(ENGINE_CHECK_WIRED(watchAd) && ENGINE_CHECK_WIRED(close) && ENGINE_CHECK_WIRED(titleText) &&
        ENGINE_CHECK_WIRED(titleImage)))
    SetEnabled(false);
}

void CoinsPopup::Initialize() {
  titleText->text = strings::Count("coins.title", kRewardCoins);
  titleImage->sprite = "earn_coins";
  // Initialize runs at each showing; without clearing, one tap would request several ads.
  watchAd->onClick.RemoveAllListeners();
  watchAd->onClick.AddListener([] {
    MusicManager::Play("blup");
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(AdCallType::EARN_COINS);
  });
  // Added once and never cleared, because this button also carries the handler that hides the
  // popup.
  if (!closeWired_) {
    close->onClick.AddListener([] { MusicManager::Play("blup"); });
    closeWired_ = true;
  }
}

}  // namespace game
