// Folder rewards, above services: advertisements, the daily reward and the coin flight; the puzzle screen is reached
// through AdRewardTarget. Folders include only their own and lower ones: common -> data -> services -> rewards ->
// puzzle -> screens -> scenes (tools/check_layers.py checks it).
//
// The ads dispatcher every screen talks to. It remembers why the latest
// advertisement was asked for and, when that show ends, pays what belongs
// to the reason: a hint, coins, a doubled reward, or nothing for an
// interstitial; then it has the next rewarded advertisement loaded. It
// carries the adapter to the advertising service on its own object, which
// survives scene loads.
#pragma once

#include "game/common/Singleton_DDOL.h"
#include "game/rewards/AdCallType.h"
#include "game/rewards/ICallback.h"

namespace game {

class AdsManager : public Singleton_DDOL<AdsManager>, public ICallback {
 public:
  // The latest request's reason; replaced by every request, kept after use.
  AdCallType adType = AdCallType::UNREWARDED;

  void ShowRewardVideoAd(AdCallType type);
  void ShowInterstitialAd();
  void ShowBannerAd();
  void HideBannerAd();
  // The banner through the live dispatcher, for screens that show it; no
  // dispatcher (a screen opened without the start menu) shows nothing.
  static void ShowBanner();
  static void HideBanner();
  void Handle() override;

 protected:
  // Adds the adapter (unless the object has one already), which keeps
  // this object alive or destroys the copy.
  void Awake() override;

 private:
  static void CloseHintPopup();
  static void ScreenMissing();
};

}  // namespace game
