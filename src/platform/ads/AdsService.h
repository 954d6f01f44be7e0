// The advertising service: initialised once with the account's game id
// and a test flag, it loads placements (rewarded, interstitial, banner),
// tells its listeners when one is ready, when a show starts and how it
// ended, and shows a placement or the banner on request.
#pragma once

#include <string>

namespace platform {

enum class ShowResult { Failed, Skipped, Finished };

enum class BannerPosition { BottomCenter, TopCenter };

// "failed", "skipped", "finished".
const char* ShowResultName(ShowResult result);
// False when the text names no result.
bool ParseShowResult(const std::string& text, ShowResult& result);

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsError(const std::string& message) = 0;
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class AdsService {
 public:
  virtual ~AdsService() = default;

  // Listeners are not owned; one that goes away removes itself first.
  virtual void AddListener(AdsListener* listener) = 0;
  virtual void RemoveListener(AdsListener* listener) = 0;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows a ready placement; the end is reported to the listeners.
  virtual void Show(const std::string& placementId) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& placementId) = 0;
  // Hides the banner but keeps it loaded, so it can be shown again.
  virtual void HideBanner() = 0;
};

}  // namespace platform
