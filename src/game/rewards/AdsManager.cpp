/*
 * Ties each advertisement to its reason and pays by that reason when the show ends. A request
 * stores adType and passes this object to AdsController as the callback; Handle later reads adType
 * to choose the payment. Puzzle rewards go through AdRewardTarget, the daily one through
 * DailyRewardManager.
 */
#include "game/rewards/AdsManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/rewards/AdRewardTarget.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/CoinsPopup.h"
#include "game/rewards/DailyRewardManager.h"
#include "platform/Services.h"

namespace game {

// The dispatcher reaches the adapter only through its handle: the two live on
// one object, so a call that finds it gone is a fault the handle reports.
void AdsManager::Awake() {
  if (!GetComponent<AdsController>()) Owner()->AddComponent<AdsController>();
}

void AdsManager::ShowRewardVideoAd(AdCallType type) {
  // Set before the show starts, because Handle gets no arguments and has only this to go by.
  adType = type;
  AdsController::instance->PlayRewardedVideoAd(this);
}

void AdsManager::ShowInterstitialAd() {
  // Replaces the previous reason, so the end of an interstitial can't pay an earlier request's
  // reward.
  adType = AdCallType::UNREWARDED;
  AdsController::instance->PlayVideoAd(this);
}

void AdsManager::ShowBannerAd() { AdsController::instance->ShowBannerAd(); }

void AdsManager::HideBannerAd() { AdsController::instance->HideBannerAd(); }

void AdsManager::ShowBanner() {
  if (AdsManager* ads = Instance()) ads->ShowBannerAd();
}

void AdsManager::HideBanner() {
  if (AdsManager* ads = Instance()) ads->HideBannerAd();
}

void AdsManager::CloseHintPopup() {
  if (AdRewardTarget* screen = AdRewardTarget::Current()) screen->CloseHintPopup();
}

void AdsManager::ScreenMissing() {
  engine::Log::Warning("The screen that asked for the advertisement is gone; its reward is not paid");
}

void AdsManager::Handle() {
  // Looked up when the show ends, since the screen may have been destroyed meanwhile; null then
  // means nothing is paid.
  AdRewardTarget* screen = AdRewardTarget::Current();
  switch (adType) {
    case AdCallType::SOLVE_PUZZLE:
      // Only starts the typing, which runs on as the screen's own sequence while the popup closes.
      if (!AdRewardTarget::StartSolving()) ScreenMissing();
      CloseHintPopup();
      break;
    case AdCallType::REMOVE_WRONG_LETTERS:
      if (screen)
        screen->RemoveWrongLettersByAd();
      else
        ScreenMissing();
      CloseHintPopup();
      break;
    case AdCallType::REVEAL_LETTER:
      if (screen)
        screen->RevealLetterByAd();
      else
        ScreenMissing();
      CloseHintPopup();
      break;
    case AdCallType::EARN_COINS:
      if (screen)
        screen->RewardEarnCoin(CoinsPopup::kRewardCoins);
      else
        ScreenMissing();
      break;
    case AdCallType::DOUBLE_COINS: {
      // Pays the level's reward a second time: a level that paid 10 gives 10 more. An unknown cost
      // pays nothing.
      const std::optional<int> cost = screen ? screen->SolvedLevelCost() : std::nullopt;
      if (screen && cost)
        screen->RewardEarnCoin(*cost);
      else
        ScreenMissing();
      break;
    }
    case AdCallType::DOUBLE_DAILY_REWARD:
      if (DailyRewardManager* daily = DailyRewardManager::Instance.Get())
        daily->DoubleDailyReward();
      else
        ScreenMissing();
      break;
    case AdCallType::UNREWARDED:
    default:
      break;
  }
  // Runs for each reason, interstitials and unpaid rewards included.
  platform::Services::GetRewardedAdLoader().LoadRewardedAd();
}

}  // namespace game
