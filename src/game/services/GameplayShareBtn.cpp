/*
 * Slides a share button in and out of view on a timer and, on a press, shares a screenshot with a
 * text and the store address. Update counts frame time and starts the next slide; MoveLeft and
 * MoveRight set the target before BeginSlide, because LerpObject reads it as it starts. A press
 * first sends the button out the same way.
 */
#include "game/services/GameplayShareBtn.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Strings.h"
#include "game/services/StorePage.h"
#include "platform/Services.h"

namespace game {

void GameplayShareBtn::Start() {
  rectTransform = dynamic_cast<engine::RectTransform*>(Owner()->GetTransform());
  auto* button = Owner()->GetComponent<engine::Button>();
  if (!(ENGINE_CHECK_WIRED(rectTransform) && ENGINE_CHECK_WIRED(button))) return SetEnabled(false);
  button->onClick.AddListener(this, [this] { ShareScreenShot(); });
}

void GameplayShareBtn::Update() {
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  if (isOnScreen) {
    // The timer restarts as a slide begins, so travel counts towards the wait: repeatTime 10 gives
    // 10 seconds out, 5 in.
    if (timer < repeatTime * 0.5f)
      timer += dt;
    else
      MoveRight();
  } else {
    if (timer < repeatTime)
      timer += dt;
    else
      MoveLeft();
  }
  // Nothing else moves the button: the next frame it needs is its next slide.
  const float due = (isOnScreen ? repeatTime * 0.5f : repeatTime) - timer;
  // The timer can overshoot: 10.1 of 10 leaves -0.1, raised to 0 for an immediate wake.
  engine::Frames::WakeIn(std::max(0.0f, due));
}

void GameplayShareBtn::MoveLeft() {
  timer = 0;
  isOnScreen = true;
  endPosition = leftPosition;
  BeginSlide();
}

void GameplayShareBtn::MoveRight() {
  isOnScreen = false;
  timer = 0;
  endPosition = rightPosition;
  BeginSlide();
}

void GameplayShareBtn::BeginSlide() {
  // One slide at a time: a new one takes over from where the last stopped.
  slide_.Stop();
  slide_ = StartSequence(LerpObject());
}

engine::Sequence GameplayShareBtn::LerpObject() {
  engine::RectTransform* rect = rectTransform.Get();
  if (!rect) co_return;
  const engine::Vec2 start = rect->anchoredPosition;
  const engine::Vec2 end{endPosition.x, endPosition.y};
  currentTime = 0;
  // Motion turned down: it is simply there, or gone.
  if (engine::Motion::reduced) {
    rect->anchoredPosition = end;
    co_return;
  }
  while (currentTime <= timeOfTravel) {
    currentTime += static_cast<float>(engine::Time::deltaTime());
    normalizedValue = timeOfTravel > 0 ? currentTime / timeOfTravel : 1;
    // The last step usually overshoots; 1.1 seconds of 1 is clamped to 1, which lands exactly on
    // the end.
    const float t = std::clamp(normalizedValue, 0.0f, 1.0f);
    rect->anchoredPosition = start + (end - start) * t;
    co_await engine::WaitForFrame{};
  }
}

void GameplayShareBtn::ShareScreenShot() { Keep(StartSequence(Share())); }

engine::Sequence GameplayShareBtn::Share() {
  MoveRight();
  isOnScreen = false;
  timer = 0;
  // Holds the screenshot back for the slide's travel time, so the button can leave the picture
  // first.
  co_await engine::WaitForSeconds{timeOfTravel};
  co_await engine::WaitForEndOfFrame{};
  platform::Services::GetShareSheet().ShareScreenshotWithText(kFileName, strings::Say(kMessage) + StorePage::Address(),
                                                              "");
}

}  // namespace game
