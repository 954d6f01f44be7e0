// The advertising service of a driven run: a scriptable stand-in, so a
// script decides whether placements are ready and how shows end, and reads
// back what the game asked for. Installed for as long as this object
// lives; Register adds the driver's "ads" command (docs/driver.md).
#pragma once

#include "app/Driver.h"
#include "platform/ads/FakeAdsService.h"
#include "platform/ads/RewardedAdLoader.h"

namespace app {

class DriverAds {
 public:
  DriverAds();
  ~DriverAds();
  DriverAds(const DriverAds&) = delete;
  DriverAds& operator=(const DriverAds&) = delete;

  void Register(Driver& driver);
  // {"cmd":"ads"} with optional "ready" (bool) and "result" ("finished",
  // "skipped", "failed" or null).
  Driver::Json Command(const Driver::Json& command);

  platform::FakeAdsService& Ads() { return ads_; }
  const platform::FakeRewardedAdLoader& Loader() const { return loader_; }

 private:
  Driver::Json State() const;

  platform::FakeAdsService ads_;
  platform::FakeRewardedAdLoader loader_;
};

}  // namespace app
