#include "game/screens/LoaderScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Strings.h"
#include "game/services/Cloud_Storage.h"

namespace game {

void LoaderScreen::Start() {
  if (!(ENGINE_CHECK_WIRED(refresh) && ENGINE_CHECK_WIRED(bar) && ENGINE_CHECK_WIRED(status))) SetEnabled(false);
}

void LoaderScreen::Update() {
  const float progress = refresh->Progress();
  float target;
  if (progress < 0) {
    // Size unknown: creep towards the end so the bar never looks stuck.
    target = std::min(0.9f, shown_ + static_cast<float>(engine::Time::deltaTime()) * 0.4f);
  } else {
    target = std::max(shown_, progress);
  }
  // Ease the bar instead of jumping.
  shown_ += (target - shown_) * std::min(1.0f, static_cast<float>(engine::Time::deltaTime()) * 10);
  bar->fillAmount = std::clamp(shown_, 0.02f, 1.0f);
  // "Fetching" only while a download really runs.
  const bool fetching = refresh->Fetching();
  if (saysFetching_ != fetching) {
    saysFetching_ = fetching;
    status->text = strings::Say(fetching ? "loader.status" : "loader.ready");
  }
  engine::Frames::Request();  // the bar glides while the loader shows
}

}  // namespace game
