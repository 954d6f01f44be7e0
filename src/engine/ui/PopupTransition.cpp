/*
 * Drives one value, shown_, between 0 and 1 with tweens, and Apply turns it into the group's alpha
 * and the content's scale. Open activates the object, and OnEnable then starts the opening tween.
 * Close starts the closing tween, whose completion deactivates or destroys the object; OnDisable
 * puts everything back to fully shown.
 */
#include "engine/ui/PopupTransition.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine {

void PopupTransition::Open(Object* popup) {
  if (!popup) return;
  auto* transition = popup->GetComponent<PopupTransition>();
  // A closing popup is still active, so the opening is started directly and continues from the
  // current shown_ instead of 0.
  if (transition && transition->closing_ && popup->ActiveInHierarchy()) {
    transition->BeginOpen();
    return;
  }
  popup->SetActive(true);
}

void PopupTransition::Close(Object* popup) {
  if (!popup) return;
  auto* transition = popup->GetComponent<PopupTransition>();
  if (!transition || !transition->Enabled() || !popup->ActiveInHierarchy()) {
    if (transition && transition->destroyWhenClosed)
      Object::Destroy(popup);
    else
      popup->SetActive(false);
    return;
  }
  if (!transition->closing_) transition->BeginClose();
}

bool PopupTransition::IsOpen(const Object* popup) {
  if (!popup || !popup->ActiveInHierarchy()) return false;
  const auto* transition = popup->GetComponent<PopupTransition>();
  return !transition || !transition->closing_;
}

CanvasGroup* PopupTransition::Group() {
  auto* group = Owner()->GetComponent<CanvasGroup>();
  return group ? group : Owner()->AddComponent<CanvasGroup>();
}

void PopupTransition::Apply(float shown) {
  shown_ = shown;
  // Only alpha is capped at 1; the scale below may pass full size when the opening ease
  // overshoots.
  Group()->alpha = std::clamp(shown, 0.0f, 1.0f);
  Object* scaled = content.Get() ? content.Get() : Owner();
  // `content` may be set after the first opening began: the object scaled
  // then goes back to its own size.
  if (Object* before = scaled_.Get(); before && before != scaled) before->GetTransform()->localScale = Vec3::One();
  scaled_ = Ref<Object>(scaled);
  // With closedScale 0.9, shown 0.5 gives 0.95 and an overshoot to 1.1 gives 1.01.
  const float scale = Motion::reduced ? 1 : closedScale + (1 - closedScale) * std::max(shown, 0.0f);
  scaled->GetTransform()->localScale = {scale, scale, 1};
}

void PopupTransition::OnEnable() {
  // Nothing shows in the frame it is switched on: the tween reads 0 then.
  Apply(0);
  BeginOpen();
}

void PopupTransition::BeginOpen() {
  // The closing tween has to go first, as its completion would switch off or destroy the popup
  // being reopened.
  Tween::KillAll(this);
  closing_ = false;
  Group()->interactable = true;
  const float from = std::clamp(shown_, 0.0f, 1.0f);
  // The time shrinks with the distance left: reopening from 0.25 with duration 0.2 takes 0.15
  // seconds.
  Tween::Value(from, 1, duration * (1 - from), [this](float shown) { Apply(shown); })
      .SetEase(Motion::reduced ? Ease::OutQuad : Ease::OutBack)  // no bounce when motion is turned down
      .BindTo(this);
}

void PopupTransition::BeginClose() {
  closing_ = true;
  // A second tap on a closing popup reaches nothing.
  Group()->interactable = false;
  Tween::KillAll(this);
  // An interrupted overshoot can leave shown_ above 1, which would otherwise stretch the closing
  // time beyond duration.
  const float from = std::clamp(shown_, 0.0f, 1.0f);
  Tween::Value(from, 0, duration * from, [this](float shown) { Apply(shown); })
      .SetEase(Ease::OutQuad)
      .BindTo(this)
      .OnComplete([this] {
        if (destroyWhenClosed)
          Object::Destroy(Owner());
        else
          Owner()->SetActive(false);
      });
}

// Also covers being switched off from outside halfway through a transition: the tween stops, and
// the popup is not left faded, shrunk or marked as closing.
void PopupTransition::OnDisable() {
  Tween::KillAll(this);
  closing_ = false;
  Group()->interactable = true;
  Apply(1);
}

}  // namespace engine
