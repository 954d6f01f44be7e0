/*
 * Connects one hint at a time to the popup's texts, picture and buttons. Initialize binds the hint
 * index into the button handlers; a buy press goes through BuyClicked to UseHint, while the watch
 * button goes straight to AdsManager. BuyClicked only compares the balance with the price: taking
 * the coins is left to whoever handles OnHintClicked.
 */
#include "game/puzzle/HintPopup.h"

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/Haptics.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/puzzle/HintAffordance.h"
#include "game/puzzle/Hints.h"
#include "game/rewards/AdsManager.h"

namespace game {
namespace {

void PlaySound(const char* name) {
  if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound(name);
}

}  // namespace

void HintPopup::Initialize(int index) {
  this->index = index;
  // The bound comes from `titles` alone, so `images` must stay the same length. An unknown index
  // shows no title or picture and a price of 0.
  const bool known = index >= 0 && static_cast<size_t>(index) < titles.size();
  if (engine::Text* title = hintText.Get())
    title->text = known ? strings::Say(titles[static_cast<size_t>(index)]) : std::string();
  if (engine::Image* picture = hintImage.Get())
    picture->sprite = known ? "Hints/" + images[static_cast<size_t>(index)] : std::string();
  if (engine::Text* caption = coinText.Get())
    caption->text = strings::Say("hints.use", {{"price", std::to_string(Hints::Price(index).value_or(0))}});
  if (HintAffordance* look = buyLook.Get()) {
    // Set before Refresh, which looks up the price of the hint held at that moment.
    look->hint = index;
    look->Refresh();
  }

  // Only the handlers of an earlier opening go; the scene's stay.
  if (engine::Button* button = hintButton.Get()) {
    // Without this, opening for hint 0 and then for hint 2 would leave both handlers on the
    // button, and one press would ask for both.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, [this, index] { BuyClicked(index); });
  }
  if (engine::Button* button = watchAd.Get()) {
    button->onClick.RemoveAllListeners();
    // The hint index is the advertisement's reason.
    button->onClick.AddListener([index] {
      if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(static_cast<AdCallType>(index));
    });
  }
  if (engine::Button* button = close.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] { PlaySound("blup"); });
  }
}

void HintPopup::BuyClicked(int index) {
  const DataManager* hub = DataManager::Instance();
  if (hub && hub->GetCoinsCount() >= Hints::Price(index).value_or(0)) {
    UseHint(index);
    PlaySound("blup");
    return;
  }
  // Short of coins: point at the other way to get the hint.
  if (engine::Button* button = watchAd.Get()) {
    // Finishes a running shake first, so the next one starts from the resting position.
    engine::Tween::KillAll(button->Owner()->GetTransform(), true);
    engine::Tween::ShakeX(button->Owner()->GetTransform(), refuseShakeTime, refuseShakeAmount);
  }
  haptics::Vibrate(platform::HapticNotification::Warning, 1);
}

void HintPopup::UseHint(int index) {
  // Copied first: the handler may rewire the popup.
  if (std::function<void(int)> handler = OnHintClicked) handler(index);
  engine::PopupTransition::Close(Owner());
}

// A hidden popup keeps no purchase handler, so Initialize has to run again before the next
// purchase.
void HintPopup::OnDisable() {
  if (engine::Button* button = hintButton.Get()) button->onClick.RemoveAllListeners();
}

}  // namespace game
