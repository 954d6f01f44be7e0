// The advertising service of a desktop run: house advertisements for the
// game itself. Each placement is ready a short load after initialisation
// (at once in test mode) and again after each show; a show covers the
// screen with the house advertisement, a countdown and a skip control that
// becomes a close control when the countdown ends, and reports started,
// then finished (closed after the countdown) or skipped. The banner is a
// strip along the bottom edge. Everything is drawn with the engine's UI on
// a canvas above the game, made on initialisation and kept across scenes.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdsService.h"

namespace platform {

class DesktopAdsService : public AdsService {
 public:
  // Seconds of game time.
  static constexpr double kLoadSeconds = 1.5;
  static constexpr double kShowSeconds = 5.0;
  // Sorting order of the advertisement canvas: above every screen of the game.
  static constexpr int kSortingOrder = 1000;

  DesktopAdsService();
  ~DesktopAdsService() override;
  DesktopAdsService(const DesktopAdsService&) = delete;
  DesktopAdsService& operator=(const DesktopAdsService&) = delete;

  void AddListener(AdsListener* listener) override;
  void RemoveListener(AdsListener* listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void SetBannerPosition(BannerPosition position) override;
  void ShowBanner(const std::string& placementId) override;
  void HideBanner() override;

  // The placement being shown, empty when none.
  std::string Showing() const;
  bool BannerVisible() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace platform
