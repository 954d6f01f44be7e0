// Position and scale of an object relative to its parent, in world units
// (origin at the canvas centre, y up, 1 unit = 100 reference pixels).
// UI objects carry a RectTransform, which derives from this.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Vec3 localPosition{};
  Vec3 localScale = Vec3::One();

  Transform* Parent() const;

  // World position: the parent's world position plus the local offset
  // scaled by the parents' scales.
  virtual Vec3 Position() const;
  virtual void SetPosition(Vec3 world);
  Vec3 LossyScale() const;
};

}  // namespace engine
