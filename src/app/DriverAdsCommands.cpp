/*
 * Puts fake advertising objects into the global service slots and lets a script steer them through
 * one command. The constructor enters the known placements as not ready and then installs both
 * fakes; the destructor empties the slots. A command first applies its optional fields and then
 * answers with the resulting state, so one without fields is a plain read.
 */
#include "app/DriverAdsCommands.h"

#include <string>

#include "game/data/GameSettings.h"
#include "platform/Services.h"

namespace app {

DriverAds::DriverAds() {
  // The placements the game will ask for, so a script sees them from the start.
  const auto& s = game::GameSettings::Section("ads");
  // `placement` already holds the fallback name when Read gets it: for "chestAd" it starts as
  // "rewardedVideo".
  for (auto [key, fallback] : {std::pair{"chestAd", "rewardedVideo"}, {"ad", "video"}, {"banner", "banner"}}) {
    std::string placement = fallback;
    game::GameSettings::Read(s, key, placement);
    ads_.SetReady(placement, false);
  }
  platform::Services::SetAds(&ads_);
  platform::Services::SetRewardedAdLoader(&loader_);
}

DriverAds::~DriverAds() {
  // The slots hold plain pointers to this object's members, so they must be emptied before those
  // members are destroyed.
  platform::Services::SetRewardedAdLoader(nullptr);
  platform::Services::SetAds(nullptr);
}

void DriverAds::Register(Driver& driver) {
  // The handler captures `this`, so this object must stay alive for as long as the driver may run
  // "ads".
  driver.Register("ads", [this](const Driver::Json& command) { return Command(command); });
}

Driver::Json DriverAds::Command(const Driver::Json& command) {
  // Applied before "result" is parsed, so the new readiness stays even when a bad "result" then
  // throws.
  if (command.contains("ready")) ads_.SetAllReady(Driver::RequireBool(command, "ready"));
  if (auto it = command.find("result"); it != command.end()) {
    if (it->is_null()) {
      // Null removes the scripted result and leaves open shows open.
      ads_.autoResult.reset();
    } else {
      platform::ShowResult result{};
      if (!it->is_string() || !platform::ParseShowResult(it->get<std::string>(), result))
        throw CommandError("result must be \"finished\", \"skipped\", \"failed\" or null");
      ads_.autoResult = result;
      // Shows still open end now, oldest first.
      while (ads_.Finish(result)) {
      }
    }
  }
  return State();
}

Driver::Json DriverAds::State() const {
  Driver::Json placements = Driver::Json::object();
  for (const auto& [placement, ready] : ads_.Placements()) placements[placement] = ready;
  Driver::Json banner = {{"visible", ads_.bannerVisible}, {"shows", ads_.bannerShows}, {"hides", ads_.bannerHides}};
  if (ads_.bannerPosition)
    banner["position"] =
        *ads_.bannerPosition == platform::BannerPosition::BottomCenter ? "bottom_center" : "top_center";
  else
    banner["position"] = nullptr;
  Driver::Json open = Driver::Json::array();
  for (const std::string& placement : ads_.openShows) open.push_back(placement);
  return Driver::Json{{"initialized", ads_.IsInitialized()},
                      {"game_id", ads_.gameId},
                      {"test_mode", ads_.testMode},
                      {"ready", ads_.AllReady()},
                      {"placements", placements},
                      {"result", ads_.autoResult ? Driver::Json(platform::ShowResultName(*ads_.autoResult)) : nullptr},
                      {"shows", ads_.shows},
                      {"open", open},
                      {"banner", banner},
                      {"rewarded_loads", loader_.loads}};
}

}  // namespace app
