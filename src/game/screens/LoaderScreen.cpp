#include "game/screens/LoaderScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Strings.h"
#include "game/services/Cloud_Storage.h"

namespace game {

void LoaderScreen::Update() {
  Cloud_Storage* storage = refresh.Get();
  float progress = storage ? storage->Progress() : -1;
  float target;
  if (progress < 0) {
    // Size unknown: creep towards the end so the bar never looks stuck.
    target = std::min(0.9f, shown_ + static_cast<float>(engine::Time::deltaTime()) * 0.4f);
  } else {
    target = std::max(shown_, progress);
  }
  // Ease the bar instead of jumping.
  shown_ += (target - shown_) * std::min(1.0f, static_cast<float>(engine::Time::deltaTime()) * 10);
  if (engine::Image* image = bar.Get()) image->fillAmount = std::clamp(shown_, 0.02f, 1.0f);
  // "Fetching" only while a download really runs.
  const bool fetching = storage && storage->Fetching();
  if (engine::Text* text = status.Get(); text && saysFetching_ != fetching) {
    saysFetching_ = fetching;
    text->text = strings::Say(fetching ? "loader.status" : "loader.ready");
  }
  engine::Frames::Request();  // the bar glides while the loader shows
}

}  // namespace game
