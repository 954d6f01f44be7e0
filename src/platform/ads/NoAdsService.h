// The service the game meets when none is installed: never initialised,
// nothing ever ready, so every request does nothing.
#pragma once

#include "platform/ads/AdsService.h"

namespace platform {

class NoAdsService : public AdsService {
 public:
  void AddListener(AdsListener*) override {}
  void RemoveListener(AdsListener*) override {}
  void Initialize(const std::string&, bool) override {}
  bool IsInitialized() const override { return false; }
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string&) override {}
  void SetBannerPosition(BannerPosition) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner() override {}
};

}  // namespace platform
