// An advertising service for tests and the automation driver: readiness is
// set by hand, shows are recorded and end when the script says how (at
// once with a standing result, or later with Finish), and the banner's
// state can be read back.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsService.h"

namespace platform {

class FakeAdsService : public AdsService {
 public:
  // Scripting.
  // Ready placements are announced to the listeners as they become ready.
  void SetReady(const std::string& placementId, bool ready);
  // Every placement, known now or asked about later.
  void SetAllReady(bool ready);
  // When set, every later show starts and ends at once with this result.
  std::optional<ShowResult> autoResult;
  // Ends the oldest show still open; false when none is open.
  bool Finish(ShowResult result);
  // Reports an end for a placement whether or not a show of it is open.
  void ReportFinish(const std::string& placementId, ShowResult result);
  void ReportError(const std::string& message);

  // What the game did.
  int initializeCalls = 0;
  std::string gameId;
  bool testMode = false;
  std::vector<std::string> shows;
  std::deque<std::string> openShows;
  std::optional<BannerPosition> bannerPosition;
  std::string bannerPlacement;
  bool bannerVisible = false;
  int bannerShows = 0;
  int bannerHides = 0;
  size_t ListenerCount() const { return listeners_.size(); }
  // Every placement set or asked about, with its readiness.
  std::map<std::string, bool> Placements() const { return ready_; }
  bool AllReady() const { return allReady_; }

  void AddListener(AdsListener* listener) override;
  void RemoveListener(AdsListener* listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initializeCalls > 0; }
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void SetBannerPosition(BannerPosition position) override { bannerPosition = position; }
  void ShowBanner(const std::string& placementId) override;
  void HideBanner() override;

 private:
  template <class Call>
  void Notify(Call call);

  std::vector<AdsListener*> listeners_;
  mutable std::map<std::string, bool> ready_;
  bool allReady_ = false;
};

}  // namespace platform
