/*
 * Carries a solved level from its verdict to the open completion panel and settles the reward.
 * Record has to run before Celebrate, which shows the riddle stored there. The reward sits in one
 * OwedReward shared with the panel, so whichever side pays first leaves the other its updated coin
 * count.
 */
#include "game/puzzle/CompletionFlow.h"

#include <utility>

#include "engine/anim/Motion.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/Haptics.h"
#include "game/data/MusicManager.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LevelCompletePanel.h"
#include "game/puzzle/LevelManager.h"
#include "game/rewards/AdsManager.h"
#include "game/services/GameplayShareBtn.h"

namespace game {

void CompletionFlow::Record(std::string riddle, engine::Object* panel) {
  solvedRiddle_ = std::move(riddle);
  // Owed before the level is saved as passed, so the same write keeps both.
  if (DataManager* hub = DataManager::Instance(); hub && LevelManager::completeLvlCoins > 0) {
    hub->OweCoins(LevelManager::completeLvlCoins);
    // Shared rather than copied: the panel and PayWhatIsOwed must see the same remaining amount,
    // or the coins could be paid twice.
    owedReward_ = std::make_shared<OwedReward>(OwedReward{LevelManager::completeLvlCoins});
    if (LevelCompletePanel* complete = panel ? panel->GetComponent<LevelCompletePanel>() : nullptr)
      complete->owedReward = owedReward_;
  }
}

// The exchange sets the shared amount to zero as it is paid, so a second call finds nothing left.
void CompletionFlow::PayWhatIsOwed() {
  // Left before the reward took off: it is paid now, once.
  if (owedReward_ && owedReward_->coins > 0)
    if (DataManager* hub = DataManager::Instance()) hub->PayOwedCoins(std::exchange(owedReward_->coins, 0));
}

engine::Sequence CompletionFlow::Celebrate(Stage stage) {
  co_await engine::WaitForSeconds{0.5};
  MusicManager::Play("reward");
  if (!engine::Motion::reduced) stage.effect->Play();
  haptics::Vibrate(platform::HapticNotification::Success, 2);
  // Stage holds references to the screen's members, so the list is copied here to let both colour
  // loops visit the same cells across the waits.
  const Fields cells = stage.cells;
  for (const auto& ref : cells) {
    if (LetterField* cell = ref.Get()) {
      cell->text->color = stage.solved;
      // White letters need a face they show on.
      cell->background->color = stage.solvedCell;
    }
    co_await engine::WaitForSeconds{cellInterval};
  }
  AdsManager::HideBanner();
  stage.panel->SetActive(true);
  if (auto* complete = stage.panel->GetComponent<LevelCompletePanel>()) complete->questionText->text = solvedRiddle_;
  // Held as a Ref because the button is used again after more waits, when it may be gone.
  const engine::Ref<GameplayShareBtn> share(engine::Object::FindObjectOfType<GameplayShareBtn>());
  if (GameplayShareBtn* button = share.Get()) button->MoveRight();
  co_await engine::WaitForSeconds{1};
  for (const auto& ref : cells) {
    if (LetterField* cell = ref.Get()) cell->text->color = stage.letter;
    co_await engine::WaitForFrame{};
  }
  if (GameplayShareBtn* button = share.Get()) button->Owner()->SetActive(false);
}

}  // namespace game
