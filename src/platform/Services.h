// Where the game finds the outside services. The application (or a test)
// installs the implementations; until then each is a service that does nothing.
#pragma once

#include "platform/ads/AdsService.h"
#include "platform/ads/RewardedAdLoader.h"
#include "platform/cloud/CloudStorage.h"
#include "platform/languages/LanguageFiles.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/share/ShareSheet.h"
#include "platform/vibration/Vibration.h"

namespace platform {

class Services {
 public:
  static Vibration& GetVibration();
  // Not owned; null restores the do-nothing service.
  static void SetVibration(Vibration* vibration);

  // Until one is installed, the desktop client that maps bucket addresses
  // to web addresses.
  static CloudStorage& GetCloudStorage();
  // Not owned; null restores the desktop client.
  static void SetCloudStorage(CloudStorage* storage);

  static RatingPrompt& GetRatingPrompt();
  // Not owned; null restores the prompt that never asks.
  static void SetRatingPrompt(RatingPrompt* prompt);

  // Until one is installed, a service that schedules nothing.
  static LocalNotifications& GetLocalNotifications();
  // Not owned; null restores the do-nothing service.
  static void SetLocalNotifications(LocalNotifications* notifications);

  // Until one is installed, a sheet that shares nothing.
  static ShareSheet& GetShareSheet();
  // Not owned; null restores the do-nothing sheet.
  static void SetShareSheet(ShareSheet* sheet);

  // Until one is installed, a service with nothing ever ready.
  static AdsService& GetAds();
  // Not owned; null restores the service with nothing ready.
  static void SetAds(AdsService* ads);

  static RewardedAdLoader& GetRewardedAdLoader();
  // Not owned; null restores the desktop loader, which loads nothing.
  static void SetRewardedAdLoader(RewardedAdLoader* loader);

  // Until one is installed, every language is shipped and at hand.
  static LanguageFiles& GetLanguageFiles();
  // Not owned; null restores the shipped languages.
  static void SetLanguageFiles(LanguageFiles* files);
};

}  // namespace platform
