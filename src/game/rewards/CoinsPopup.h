// The puzzle screen's earn-coins popup: an offer of coins for watching a
// rewarded advertisement. Its handlers are set up afresh each time it is
// shown; hiding it on close is wired where the popup is built.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CoinsPopup : public engine::Behaviour {
 public:
  static constexpr int kRewardCoins = 25;

  engine::Ref<engine::Button> watchAd;
  engine::Ref<engine::Button> close;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Image> titleImage;

  void Initialize();

 protected:
  void Awake() override;
  void OnEnable() override { Initialize(); }

 private:
  bool closeWired_ = false;
};

}  // namespace game
