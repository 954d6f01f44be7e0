// The completion panel of the puzzle screen: the riddle, its answer, the
// coins won (which then fly to the counter), one of two offers to double
// them, and the way on. It starts hidden and fills itself when it first
// starts after being shown, by which time the solved level is saved as
// passed. Every other solve it asks the store's rating prompt.
#pragma once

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

  void Initialize();
  void RatingCallback(platform::RatingAction action);
  void OpenMailForFeedback();
  void RateFromCallBack();
  // Shares the solved puzzle and pays its reward again, once per completion.
  void ShareToDoubleCoins();
  engine::Sequence Share();

  static constexpr const char* kShareFileName = "puzzleScreen";
  static constexpr const char* kShareMessage = "Just solved this tricky puzzle!😎";

  // Whether the saved level (already advanced past the solved one) asks
  // for a rating: after solving levels 1, 3, 5 and so on.
  static bool ShouldAskForRating(int savedLevel) { return savedLevel >= 1 && savedLevel % 2 == 0; }

 protected:
  void Start() override { Initialize(); }

 private:
  // The level's coins fly from the reward to the counter, each credited as it lands.
  void FlyReward();

  bool shared_ = false;  // a second press before the button hides pays nothing
};

}  // namespace game
