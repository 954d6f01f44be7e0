/*
 * Fills in the popup's title and picture and connects its buttons, sending a tap on the watch
 * button to AdsManager as an EARN_COINS request.
 */
#include "game/rewards/CoinsPopup.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/rewards/AdsManager.h"

namespace game {
namespace {

void PlayBlup() {
  if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound("blup");
}

}  // namespace

void CoinsPopup::Initialize() {
  if (engine::Text* title = titleText.Get()) title->text = strings::Count("coins.title", kRewardCoins);
  if (engine::Image* image = titleImage.Get()) image->sprite = "earn_coins";
  if (engine::Button* button = watchAd.Get()) {
    // Initialize runs on each enable; without this, one tap would ask for several advertisements
    // after the popup had been reopened.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] {
      PlayBlup();
      if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(AdCallType::EARN_COINS);
    });
  }
  // This button also carries the handler that hides the popup, so its listeners can't be cleared;
  // the flag keeps the sound from being added twice.
  if (engine::Button* button = close.Get(); button && !closeWired_) {
    button->onClick.AddListener([] { PlayBlup(); });
    closeWired_ = true;
  }
}

}  // namespace game
