// The adapter to the advertising service. It lives on the ads dispatcher's
// object and keeps that object alive across scenes (a later copy of the
// object destroys itself), initialises the service once when it starts,
// shows a placement only when the service reports it ready, and turns the
// end of every show into one call of the latest request's callback.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "platform/ads/AdsService.h"

namespace game {

class ICallback;

class AdsController : public engine::Behaviour, public platform::AdsListener {
 public:
  static constexpr const char* kErrorLine = "AdsService Advertising Error";

  inline static engine::Ref<AdsController> instance;
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  std::string chestAd = kRewardedPlacement;
  std::string ad = "video";
  std::string banner = "banner";
  std::string gameId;
  bool isTestAd = false;
  // The latest request's callback; replaced by every request, kept after use.
  ICallback* adCallback = nullptr;
  // Raised when the service says a placement is ready, or a show started
  // or ended: what shows readiness looks again.
  inline static engine::Signal<AdsController> OnReadinessChanged;

  // The rewarded placement can be shown now.
  static bool RewardedReady();

  void TestSingleton();
  void InitializeAdvertisement();
  void PlayRewardedVideoAd(ICallback* callback);
  void PlayVideoAd(ICallback* callback);
  void ShowBannerAd();
  void HideBannerAd();

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsError(const std::string& message) override;
  void OnAdsDidStart(const std::string& placementId) override;
  void OnAdsDidFinish(const std::string& placementId, platform::ShowResult result) override;

 protected:
  void Awake() override { TestSingleton(); }
  void Start() override;
  void OnDestroy() override;

 private:
  void Play(const std::string& placement, ICallback* callback);

  // The callback is a behaviour on some object; a show that ends after it
  // went calls nothing.
  engine::Ref<engine::Trackable> callbackOwner_;
  platform::AdsService* listenedTo_ = nullptr;
};

}  // namespace game
