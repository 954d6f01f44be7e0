// The completion panel of the puzzle screen: the riddle, its answer, the
// coins won (which then fly to the counter), one of two offers to double
// them, and the way on. It starts hidden and fills itself when it first
// starts after being shown, by which time the solved level is saved as
// passed. Every other solve it asks the store's rating prompt.
//
// The level's reward is promised at the verdict (owed, and so saved) and
// paid by the flight coin by coin; whatever of it has not taken off when
// the puzzle screen goes (the player left at once) is paid then, in one go.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "platform/rating/RatingPrompt.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

// The coins of a solved level that the hub owes until their flight takes
// off: the panel flies them, the puzzle screen pays what is left when it
// goes. Shared, since either may go first.
struct OwedReward {
  int32_t coins = 0;
};

class LevelCompletePanel : public engine::Behaviour {
 public:
  static constexpr float kCoinFlightDelay = 2;

  engine::Ref<engine::Image> image;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Button> doubleCoinButton;
  engine::Ref<engine::Text> questionText;
  engine::Ref<engine::Text> answer;
  engine::Ref<engine::Text> cost;
  engine::Ref<engine::Button> shareButton;
  engine::Ref<engine::Object> coinText;  // the coins fly to its second child

  // The solved level's reward, owed since the verdict; without one (a panel
  // shown on its own) Initialize flies the level's coins as new ones.
  std::shared_ptr<OwedReward> owedReward;

  void Initialize();
  void RatingCallback(platform::RatingAction action);
  void OpenMailForFeedback();
  void RateFromCallBack();
  // Shares the solved puzzle and pays its reward again, once per completion.
  void ShareToDoubleCoins();
  engine::Sequence Share();

  static constexpr const char* kShareFileName = "puzzleScreen";
  static constexpr const char* kShareMessage = "complete.message";  // a screen-text key

  // Whether the saved level (already advanced past the solved one) asks
  // for a rating: after solving levels 1, 3, 5 and so on.
  static bool ShouldAskForRating(int savedLevel) { return savedLevel >= 1 && savedLevel % 2 == 0; }

 protected:
  void Start() override {
    CheckWiring();
    Initialize();
  }

 private:
  // Each reference the scene always wires is there.
  void CheckWiring() const;
  // `amount` coins fly from the reward to the counter, each credited as it
  // lands; owed ones are paid from what the hub owes.
  void FlyReward(int32_t amount, bool owed);

  bool shared_ = false;  // a second press before the button hides pays nothing
};

}  // namespace game
