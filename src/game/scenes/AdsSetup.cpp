/*
 * Prepares the object that handles advertisements and the look of a button that offers one.
 * BuildAdsManager fills the adapter's fields from the settings before it adds the manager.
 * ShowAdReadiness needs the button's picture and label to exist already, and must run before the
 * layout is applied, since the layout places the caption it makes.
 */
#include "game/scenes/AdsSetup.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"
#include "game/data/Strings.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/WatchAdLook.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"

namespace game {

void BuildAdsManager() {
  engine::Object* object = engine::Object::Create("AdsManager");
  // The adapter goes on first so the dispatcher finds it set up and adds no other.
  auto* adapter = object->AddComponent<AdsController>();
  const auto& s = GameSettings::Section("ads");
  GameSettings::Read(s, "gameId", adapter->gameId);
  GameSettings::Read(s, "isTestAd", adapter->isTestAd);
  GameSettings::Read(s, "chestAd", adapter->chestAd);
  GameSettings::Read(s, "ad", adapter->ad);
  GameSettings::Read(s, "banner", adapter->banner);
  object->AddComponent<AdsManager>();
}

void ShowAdReadiness(engine::Button* button, engine::Graphic* picture, engine::Graphic* label) {
  engine::Object* owner = button->Owner();
  const engine::Color waiting = theme::Colors().unavailable;
  engine::Text* caption = widgets::Label(owner, "NotReady", strings::Say("ads.notReady"), theme::kSmallSize - 8,
                                         engine::FontWeight::Bold, ink::On(waiting));
  // The caption stays on one line and shrinks to fit, down to three fifths of its full size: 30
  // would stop at 18.
  caption->wrap = false;
  caption->bestFit = true;
  caption->minSize = (theme::kSmallSize - 8) * 3 / 5;

  auto* look = owner->AddComponent<WatchAdLook>();
  look->face = owner->GetComponent<engine::Image>();
  // The fill and both inks derive from `waiting`, so changing that grey keeps the text colour
  // matched to it.
  look->waitingFaceColor = waiting;
  look->waitingInk = ink::On(waiting);
  look->faded = {engine::Ref<engine::Graphic>(picture), engine::Ref<engine::Graphic>(label)};
  look->notReady = caption->Owner();
}

}  // namespace game
