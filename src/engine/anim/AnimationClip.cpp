/*
 * Samples the opacity and scale curves at one time and writes the results straight into the
 * target's components, keeping no playback state.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

double AnimationClip::Length() const { return std::max(alpha.Duration(), scale.Duration()); }

void AnimationClip::Sample(Object* target, double time) const {
  if (!target) return;
  if (!alpha.Empty()) {
    const float a = alpha.Evaluate(time);
    if (auto* group = target->GetComponent<CanvasGroup>())
      group->alpha = a;
    else if (auto* graphic = target->GetComponent<Graphic>())
      graphic->color.a = a;
  }
  // Reduced motion skips the scale but still fades. Length counts the scale curve regardless, so
  // the clip's timing stays the same.
  if (!scale.Empty() && !Motion::reduced) {
    const float s = scale.Evaluate(time);
    Transform* transform = target->GetTransform();
    transform->localScale.x = s;
    transform->localScale.y = s;
  }
}

}  // namespace engine
