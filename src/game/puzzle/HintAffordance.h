// Tells before the tap whether the coins cover a hint: while the balance
// is short of the price, the price shows a lock in the refusal ink and
// the rest of the control fades. It follows the balance as coins come and
// go; a tap is answered as always (the refusal stays the popup's).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace game {

class HintAffordance : public engine::Behaviour {
 public:
  static constexpr const char* lockSprite = "UI/lock";

  int hint = 0;
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Image> coinIcon;  // becomes the lock
  engine::Ref<engine::Image> face;      // the fill behind the price
  std::vector<engine::Ref<engine::Graphic>> faded;
  engine::Color shortPriceColor{0.690f, 0.255f, 0.271f, 1};
  engine::Color shortFaceColor{0.898f, 0.420f, 0.435f, 0.18f};
  float fadedAlpha = 0.45f;

  // The balance covers the price shown (no hub or no such hint: it does).
  bool Affordable() const;
  // Whether the control looks short of coins right now.
  bool LooksShort() const { return shows_ == false; }
  // Looks again at once (after `hint` changed).
  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void Update() override;

 private:
  void Show(bool affordable);

  std::optional<bool> shows_;
  // The look as built, taken the first time it changes.
  bool kept_ = false;
  engine::Color priceColor_{}, faceColor_{};
  std::string coinSprite_;
  std::vector<float> fadedAlphas_;
};

}  // namespace game
