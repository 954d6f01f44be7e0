/*
 * Passes show requests to the advertising service and sends the end of a show back to whoever
 * asked last. Awake settles which copy lives, and Start then registers that copy as the service's
 * listener. Play stores the callback that OnAdsDidFinish later calls, so one request is remembered
 * at a time.
 */
#include "game/rewards/AdsController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/rewards/ICallback.h"
#include "platform/Services.h"

namespace game {

// The first copy claims the instance. A later one destroys its whole owner, so the AdsManager on
// the same object goes too.
void AdsController::TestSingleton() {
  if (AdsController* live = instance.Get(); live && live != this) {
    engine::Object::Destroy(Owner());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(Owner());
}

void AdsController::Start() {
  if (instance.Get() != this) return;  // a copy on its way out
  platform::AdsService& service = platform::Services::GetAds();
  // Listening starts before initialisation, so readiness or errors reported during it are heard.
  service.AddListener(this);
  listenedTo_ = &service;
  InitializeAdvertisement();
}

void AdsController::OnDestroy() {
  // Only a service still installed is known to be alive.
  if (listenedTo_ && listenedTo_ == &platform::Services::GetAds()) listenedTo_->RemoveListener(this);
  listenedTo_ = nullptr;
}

void AdsController::InitializeAdvertisement() { platform::Services::GetAds().Initialize(gameId, isTestAd); }

void AdsController::Play(const std::string& placement, ICallback* callback) {
  adCallback = callback;
  // The raw pointer can't tell whether its object still exists; this reference can. A callback
  // that is not Trackable leaves it null and is never called.
  callbackOwner_ = dynamic_cast<engine::Trackable*>(callback);
  platform::AdsService& service = platform::Services::GetAds();
  if (service.IsReady(placement)) service.Show(placement);
}

void AdsController::PlayRewardedVideoAd(ICallback* callback) { Play(chestAd, callback); }

void AdsController::PlayVideoAd(ICallback* callback) { Play(ad, callback); }

void AdsController::ShowBannerAd() {
  platform::AdsService& service = platform::Services::GetAds();
  if (!service.IsReady(banner)) return;
  service.SetBannerPosition(platform::BannerPosition::BottomCenter);
  service.ShowBanner(banner);
}

void AdsController::HideBannerAd() {
  platform::AdsService& service = platform::Services::GetAds();
  if (service.IsReady(banner)) service.HideBanner();
}

bool AdsController::RewardedReady() {
  const AdsController* live = instance.Get();
  // Without a live controller the default placement name is asked about.
  return platform::Services::GetAds().IsReady(live ? live->chestAd : std::string(kRewardedPlacement));
}

void AdsController::OnAdsReady(const std::string& /*placementId*/) { OnReadinessChanged.Raise(); }

void AdsController::OnAdsError(const std::string& /*message*/) { engine::Log::Error(kErrorLine); }

void AdsController::OnAdsDidStart(const std::string& /*placementId*/) { OnReadinessChanged.Raise(); }

void AdsController::OnAdsDidFinish(const std::string& /*placementId*/, platform::ShowResult result) {
  switch (result) {
    case platform::ShowResult::Finished:
    case platform::ShowResult::Skipped:
    case platform::ShowResult::Failed:
      if (adCallback && callbackOwner_) adCallback->Handle();
      break;
  }
  // Raised after the callback, when AdsManager::Handle has already asked for the next rewarded ad.
  OnReadinessChanged.Raise();
}

}  // namespace game
