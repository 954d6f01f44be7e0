/*
 * Works out world positions and scales by walking up the parent chain on every call; nothing is
 * cached here, so a change to a parent shows at the next query.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Component::GetTransform() const { return owner_ ? owner_->GetTransform() : nullptr; }

Transform* Transform::Parent() const {
  Object* parent = Owner() ? Owner()->Parent() : nullptr;
  return parent ? parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  if (!parent) return localPosition;
  return parent->Position() + localPosition.Scale(parent->LossyScale());
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = Parent();
  if (!parent) {
    localPosition = world;
    return;
  }
  Vec3 origin = parent->Position();
  Vec3 scale = parent->LossyScale();
  // An axis scaled to zero cannot be inverted, so its local offset becomes 0 instead of infinity
  // or NaN. With origin 10 and scale 2, world 16 gives local 3.
  auto safeDiv = [](float v, float s) { return s == 0 ? 0 : v / s; };
  Vec3 d = world - origin;
  localPosition = {safeDiv(d.x, scale.x), safeDiv(d.y, scale.y), safeDiv(d.z, scale.z)};
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale().Scale(localScale) : localScale;
}

}  // namespace engine
