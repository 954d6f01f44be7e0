// The outside services of a desktop run, installed where the game finds
// them (platform::Services, the URL opener, network reachability) for as
// long as this object lives: no vibration motor, the browser through
// xdg-open, cloud storage as plain web addresses, the rating prompt as an
// in-game dialog, house advertisements, the network taken as reachable,
// reminders in a schedule file shown as an in-game banner, shares saved in
// the data folder; in a browser, languages downloaded when first chosen. Tests install fakes instead and never make one
// of these.
#pragma once

#include "platform/ads/DesktopAdsService.h"
#include "platform/ads/RewardedAdLoader.h"
#include "platform/cloud/DesktopCloudStorage.h"
#include "platform/languages/PageLanguageFiles.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/rating/DesktopRatingPrompt.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/vibration/DesktopVibration.h"

namespace engine {
class Engine;
}

namespace app {

class DesktopServices {
 public:
  DesktopServices();
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // Hooks the services that act on their own (due reminders) into the
  // engine's frames. The engine must go before this object.
  void Attach(engine::Engine& engine);

  platform::DesktopLocalNotifications& Notifications() { return notifications_; }
  platform::DesktopShareSheet& ShareSheet() { return shareSheet_; }
#ifdef __EMSCRIPTEN__
  platform::PageLanguageFiles& LanguageFiles() { return languageFiles_; }
#endif

 private:
  platform::DesktopVibration vibration_;
  platform::DesktopCloudStorage cloudStorage_;
  platform::DesktopRatingPrompt rating_;
  platform::DesktopLocalNotifications notifications_;
  platform::DesktopShareSheet shareSheet_;
  platform::DesktopAdsService ads_;
  platform::DesktopRewardedAdLoader rewardedAds_;
#ifdef __EMSCRIPTEN__
  // The page carries one language and downloads the others.
  platform::PageLanguageFiles languageFiles_;
#endif
};

}  // namespace app
