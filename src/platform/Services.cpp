/*
 * Keeps one replaceable pointer for each outside service and hands out a reference to what it
 * points at, or to a built-in fallback while it is null. Each pointer sits in a function that
 * returns it by reference, so a setter writes the very variable its getter reads. Getters look at
 * the pointer on each call, so callers need no null check and a newly installed service is met at
 * the next call.
 */
#include "platform/Services.h"

#include "platform/ads/NoAdsService.h"
#include "platform/cloud/DesktopCloudStorage.h"
#include "platform/vibration/DesktopVibration.h"

namespace platform {
namespace {

// Returns the pointer itself by reference so it can be assigned through. Being a local static, it
// is ready at first use, even from another file's static initialisation.
Vibration*& InstalledVibration() {
  static Vibration* installed = nullptr;
  return installed;
}

CloudStorage*& InstalledCloudStorage() {
  static CloudStorage* installed = nullptr;
  return installed;
}

// Until one is installed nobody may be asked.
class NoRatingPrompt : public RatingPrompt {
 public:
  bool CanRequestRating() const override { return false; }
  // The callback is dropped without being called, so a caller must not wait for it;
  // CanRequestRating tells beforehand that no prompt will come.
  void RequestRating(Callback) override {}
  void DisableRequests() override {}
  std::string SupportEmail() const override { return {}; }
  std::string StoreReviewLink() const override { return {}; }
};

RatingPrompt*& InstalledRatingPrompt() {
  static RatingPrompt* installed = nullptr;
  return installed;
}

LocalNotifications*& InstalledLocalNotifications() {
  static LocalNotifications* installed = nullptr;
  return installed;
}

ShareSheet*& InstalledShareSheet() {
  static ShareSheet* installed = nullptr;
  return installed;
}

// Accepts reminders and forgets them: PendingNotifications stays empty even straight after
// scheduling.
class NoLocalNotifications : public LocalNotifications {
 public:
  void Initialize() override {}
  void CancelAllPendingLocalNotifications() override {}
  void ScheduleLocalNotification(const NotificationContent&, std::chrono::seconds, RepeatInterval) override {}
  std::vector<PendingNotification> PendingNotifications() const override { return {}; }
};

// Lets the share panel's sequence run through as usual, only without a picture being shared.
class NoShareSheet : public ShareSheet {
 public:
  void ShareScreenshotWithText(const std::string&, const std::string&, const std::string&) override {}
};

AdsService*& InstalledAds() {
  static AdsService* installed = nullptr;
  return installed;
}

LanguageFiles*& InstalledLanguageFiles() {
  static LanguageFiles* installed = nullptr;
  return installed;
}

RewardedAdLoader*& InstalledRewardedAdLoader() {
  static RewardedAdLoader* installed = nullptr;
  return installed;
}

}  // namespace

Vibration& Services::GetVibration() {
  static DesktopVibration none;
  Vibration* installed = InstalledVibration();
  return installed ? *installed : none;
}

// The pointer is stored without taking ownership, as in the setters below, so a service must be
// uninstalled with null or replaced before it is destroyed; otherwise the next getter call returns
// a dangling reference.
void Services::SetVibration(Vibration* vibration) { InstalledVibration() = vibration; }

CloudStorage& Services::GetCloudStorage() {
  static DesktopCloudStorage desktop;
  CloudStorage* installed = InstalledCloudStorage();
  return installed ? *installed : desktop;
}

void Services::SetCloudStorage(CloudStorage* storage) { InstalledCloudStorage() = storage; }

RatingPrompt& Services::GetRatingPrompt() {
  static NoRatingPrompt none;
  RatingPrompt* installed = InstalledRatingPrompt();
  return installed ? *installed : none;
}

void Services::SetRatingPrompt(RatingPrompt* prompt) { InstalledRatingPrompt() = prompt; }

LocalNotifications& Services::GetLocalNotifications() {
  static NoLocalNotifications none;
  LocalNotifications* installed = InstalledLocalNotifications();
  return installed ? *installed : none;
}

void Services::SetLocalNotifications(LocalNotifications* notifications) {
  InstalledLocalNotifications() = notifications;
}

ShareSheet& Services::GetShareSheet() {
  static NoShareSheet none;
  ShareSheet* installed = InstalledShareSheet();
  return installed ? *installed : none;
}

void Services::SetShareSheet(ShareSheet* sheet) { InstalledShareSheet() = sheet; }

// The fallback ignores AddListener, and nothing carries listeners over when a service is
// installed, so they have to be added after SetAds.
AdsService& Services::GetAds() {
  static NoAdsService none;
  AdsService* installed = InstalledAds();
  return installed ? *installed : none;
}

void Services::SetAds(AdsService* ads) { InstalledAds() = ads; }

RewardedAdLoader& Services::GetRewardedAdLoader() {
  static DesktopRewardedAdLoader desktop;
  RewardedAdLoader* installed = InstalledRewardedAdLoader();
  return installed ? *installed : desktop;
}

void Services::SetRewardedAdLoader(RewardedAdLoader* loader) { InstalledRewardedAdLoader() = loader; }

LanguageFiles& Services::GetLanguageFiles() {
  static ShippedLanguageFiles shipped;
  LanguageFiles* installed = InstalledLanguageFiles();
  return installed ? *installed : shipped;
}

// Nobody is told of the change: a reference obtained earlier still leads to the previous object,
// so callers should ask the getter again instead of keeping its result.
void Services::SetLanguageFiles(LanguageFiles* files) { InstalledLanguageFiles() = files; }

}  // namespace platform
