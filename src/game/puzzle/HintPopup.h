// The hint popup of the puzzle screen: shows one hint's title, picture and
// price and offers it for coins or for a rewarded advertisement. Each
// opening fills it for the chosen hint and rewires its buttons; the
// screen's controller receives a hint paid for through OnHintClicked.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class HintAffordance;

class HintPopup : public engine::Behaviour {
 public:
  // The refusal shake of the advertisement button when coins are short.
  static constexpr double refuseShakeTime = 0.5;
  static constexpr float refuseShakeAmount = 0.1f;

  engine::Ref<engine::Button> hintButton;
  engine::Ref<engine::Button> watchAd;
  engine::Ref<engine::Button> close;
  engine::Ref<engine::Text> hintText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Image> hintImage;
  // The buy button's look, kept to the hint shown.
  engine::Ref<HintAffordance> buyLook;
  std::function<void(int)> OnHintClicked;
  int index = 0;
  // Screen-text keys of the titles, by hint index.
  const std::array<const char*, 3> titles{"hints.solve", "hints.remove", "hints.reveal"};
  const std::array<std::string, 3> images{"solve_puzzle", "remove_letters", "reveal_letter"};

  // Fills the popup for hint `index` and wires its buttons for it.
  void Initialize(int index);
  // Hands the hint to OnHintClicked and hides the popup.
  void UseHint(int index);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void BuyClicked(int index);
};

}  // namespace game
