/*
 * Fills the completion panel from LevelManager's static state and sends the level's reward to the
 * coin counter. Start runs Initialize, which sets the texts, may ask for a rating, wires the
 * buttons and launches the first flight; sharing later launches a second one through the same
 * FlyReward. The saved level must have moved on before this runs, because the rating rule counts
 * from the level after the solved one.
 */
#include "game/puzzle/LevelCompletePanel.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/core/Wiring.h"
#include "engine/io/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/data/SaveManager.h"
#include "game/data/Strings.h"
#include "game/puzzle/LevelManager.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/services/StorePage.h"
#include "platform/Services.h"

namespace game {
namespace {

// The saved level of the category being played; 0 when the hub cannot say.
int SavedLevel() {
  DataManager* hub = DataManager::Instance();
  if (!hub) return 0;
  if (const std::optional<CurrentTask> task = hub->TryGetData(hub->currentDir); task && task->savedData)
    return task->savedData->currentLevel;
  // Without a puzzle to resolve, the save still knows.
  const SaveManager* save = hub->SaveInstance();
  // With no saved state the result is 0, a level for which ShouldAskForRating says no.
  const auto state = save ? save->GetDirectoryState(hub->currentDir) : nullptr;
  return state ? state->currentLevel : 0;
}

}  // namespace

void LevelCompletePanel::CheckWiring() const {
  ENGINE_CHECK_WIRED(continueButton);
  ENGINE_CHECK_WIRED(doubleCoinButton);
  ENGINE_CHECK_WIRED(questionText);
  ENGINE_CHECK_WIRED(answer);
  ENGINE_CHECK_WIRED(cost);
  ENGINE_CHECK_WIRED(shareButton);
  ENGINE_CHECK_WIRED(coinText);
}

// Meant to run once, from Start: a second call would add the button listeners again and start
// another flight.
void LevelCompletePanel::Initialize() {
  answer->text = engine::Utf8::ToUpper(LevelManager::rightAnswer);
  cost->text = "+" + std::to_string(LevelManager::completeLvlCoins);
  engine::Log::Info("Initialize called");

  platform::RatingPrompt& prompt = platform::Services::GetRatingPrompt();
  if (ShouldAskForRating(SavedLevel()) && prompt.CanRequestRating()) {
    // The player may answer after the panel is gone, so the callback holds a Ref and checks it
    // instead of capturing the bare pointer.
    engine::Ref<LevelCompletePanel> self(this);
    prompt.RequestRating([self](platform::RatingAction action) {
      if (LevelCompletePanel* panel = self.Get()) panel->RatingCallback(action);
    });
  }

  // Reminders no longer name this puzzle.
  DataManager::currentNotificationAnswer.clear();

  // Captures nothing from the panel and reads infoTosave at the press, so it gets the record that
  // is current then.
  continueButton->onClick.AddListener([] {
    MusicManager::Play("blup");
    LevelManager::LeaveSolvedLevel(LevelManager::infoTosave);
  });

  // The draw is 0 or 1, so exactly one of the two offers is shown.
  const bool share = engine::Random::Range(0, 2) == 1;
  shareButton->Owner()->SetActive(share);
  doubleCoinButton->Owner()->SetActive(!share);
  shareButton->onClick.AddListener(this, [this] { ShareToDoubleCoins(); });
  doubleCoinButton->onClick.AddListener([] {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(AdCallType::DOUBLE_COINS);
  });

  if (owedReward) {
    // The debt is set to zero as the flight takes it over, so whoever settles the rest when the
    // screen closes does not pay these coins again.
    FlyReward(std::exchange(owedReward->coins, 0), true);
  } else {
    FlyReward(LevelManager::completeLvlCoins, false);
  }
}

void LevelCompletePanel::FlyReward(int32_t amount, bool owed) {
  engine::Object* from = cost->Owner();
  // The target is the counter's second child; if it is missing there is no flight, and owed coins
  // are paid directly below.
  engine::Object* to = coinText->Child(1);
  CoinAnimationManager* coins = CoinAnimationManager::Instance();
  if (to && coins) {
    coins->Animate(from->GetTransform()->Position(), amount, to->GetTransform()->Position(), kCoinFlightDelay,
                   owed ? CoinAnimationManager::Payment::Owed : CoinAnimationManager::Payment::Earned);
  } else if (owed) {
    // Nothing to fly with: the promise is kept without the show.
    if (DataManager* hub = DataManager::Instance()) hub->PayOwedCoins(amount);
  }
}

void LevelCompletePanel::RatingCallback(platform::RatingAction action) {
  // Refusing and rating both end further requests; postponing and feedback leave the prompt free
  // to ask another time.
  switch (action) {
    case platform::RatingAction::Refuse:
      platform::Services::GetRatingPrompt().DisableRequests();
      break;
    case platform::RatingAction::Postpone:
      break;
    case platform::RatingAction::Feedback:
      OpenMailForFeedback();
      break;
    case platform::RatingAction::Rate:
      RateFromCallBack();
      break;
  }
}

void LevelCompletePanel::OpenMailForFeedback() {
  engine::OpenUrl("mailto:" + platform::Services::GetRatingPrompt().SupportEmail());
}

void LevelCompletePanel::RateFromCallBack() {
  platform::RatingPrompt& prompt = platform::Services::GetRatingPrompt();
  const std::string link = prompt.StoreReviewLink();
  // Without a store link nothing opens, but requests are still switched off below.
  if (!link.empty()) engine::OpenUrl(link);
  // Whether or not the store opened, the player was asked enough.
  prompt.DisableRequests();
}

void LevelCompletePanel::ShareToDoubleCoins() {
  if (shared_) return;
  // Set before the sequence starts, because Share waits for the end of the frame and hides the
  // button only as its last step.
  shared_ = true;
  Keep(StartSequence(Share()));
}

engine::Sequence LevelCompletePanel::Share() {
  // The frame has to be fully drawn before the screenshot is taken.
  co_await engine::WaitForEndOfFrame{};
  platform::Services::GetShareSheet().ShareScreenshotWithText(
      kShareFileName, strings::Say(kShareMessage) + "\n" + StorePage::Address(), "");
  // Paid whatever the player does in the share sheet.
  FlyReward(LevelManager::completeLvlCoins, false);
  shareButton->Owner()->SetActive(false);
}

}  // namespace game
