/*
 * Puts the service objects held by one DesktopServices behind the global lookups of
 * platform::Services and takes them out again when it goes. The constructor hands out plain
 * addresses of its members, so the object must stay where it is while the game can look them up.
 * Attach is a separate later step because it needs an engine.
 */
#include "app/DesktopServices.h"

#include <string>
#include <utility>

#include "backend/sdl/SdlUrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/Reachability.h"
#include "game/data/GameSettings.h"
#include "platform/Services.h"

namespace app {
namespace {

// Runs while the members are being built, so the settings must be loaded before a DesktopServices
// is made.
platform::DesktopRatingPrompt RatingPromptFromSettings() {
  const auto& section = game::GameSettings::Section("ratingPrompt");
  std::string supportEmail;
  game::GameSettings::Read(section, "supportEmail", supportEmail);
  return platform::DesktopRatingPrompt(std::move(supportEmail), {});
}

}  // namespace

DesktopServices::DesktopServices() : rating_(RatingPromptFromSettings()) {
  platform::Services::SetVibration(&vibration_);
  platform::Services::SetCloudStorage(&cloudStorage_);
  platform::Services::SetRatingPrompt(&rating_);
  platform::Services::SetLocalNotifications(&notifications_);
  platform::Services::SetShareSheet(&shareSheet_);
  platform::Services::SetAds(&ads_);
  platform::Services::SetRewardedAdLoader(&rewardedAds_);
  // Set every time, so a run never inherits what an earlier one installed.
#ifdef __EMSCRIPTEN__
  platform::Services::SetLanguageFiles(&languageFiles_);
  engine::SetUrlOpener({});  // the page's own: a new tab
#else
  engine::SetUrlOpener(sdl::OpenUrl);
#endif
  engine::Reachability::SetProvider({});
}

// Clears the addresses before the members behind them are destroyed. The URL opener stays: it is a
// free function or empty, so it refers to nothing in this object.
DesktopServices::~DesktopServices() {
  platform::Services::SetLanguageFiles(nullptr);
  platform::Services::SetRewardedAdLoader(nullptr);
  platform::Services::SetAds(nullptr);
  platform::Services::SetRatingPrompt(nullptr);
  platform::Services::SetShareSheet(nullptr);
  platform::Services::SetLocalNotifications(nullptr);
  platform::Services::SetCloudStorage(nullptr);
  platform::Services::SetVibration(nullptr);
}

void DesktopServices::Attach(engine::Engine& engine) {
  // A driven run plays against a scripted prompt and leaves this one's record alone.
  if (&platform::Services::GetRatingPrompt() == &rating_) platform::DesktopRatingPrompt::NoteStart(engine.WallClock());
  notifications_.ShowDueWhileRunning(engine);
#ifdef __EMSCRIPTEN__
  languageFiles_.Attach(engine);
#endif
}

}  // namespace app
