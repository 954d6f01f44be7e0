// The puzzle screen's share button. It slides in from the screen's edge,
// stays a while, slides out and comes back, in a steady rhythm: hidden for
// repeatTime seconds from the start of a slide-out, shown for repeatTime / 2
// from the start of a slide-in, each slide taking timeOfTravel. A press
// slides it out of the picture, then shares a screenshot of the puzzle.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class RectTransform;
}

namespace game {

class GameplayShareBtn : public engine::Behaviour {
 public:
  static constexpr const char* kFileName = "gamplay";
  static constexpr const char* kMessage = "share.gameplay";  // a screen-text key

  engine::Ref<engine::RectTransform> rectTransform;
  float timeOfTravel = 5;
  float currentTime = 0;
  float normalizedValue = 0;
  engine::Vec3 endPosition{};
  float repeatTime = 0;
  float timer = 0;
  bool isOnScreen = false;
  engine::Vec3 leftPosition{};
  engine::Vec3 rightPosition{};

  void MoveLeft();
  void MoveRight();
  engine::Sequence LerpObject();
  void ShareScreenShot();
  engine::Sequence Share();

  bool IsSliding() const { return slide_.Running(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void BeginSlide();

  engine::SequenceHandle slide_;
};

}  // namespace game
