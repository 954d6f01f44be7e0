/*
 * Decides whether a group needs arranging by flattening its inputs into a list of 32-bit words and
 * comparing that with the list from the last arrangement. UpdateLayout gathers the children,
 * compares, and on a difference calls the derived class's Arrange. The protected helpers serve
 * Arrange: they turn offsets from the left and top edges into anchors, sizes and anchored
 * positions in a y-up space.
 */
#include "engine/ui/LayoutGroup.h"

#include <cstring>

#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registry.h"

namespace engine {

LayoutGroup::LayoutGroup() { LayoutSystem::Register(this); }

RectTransform* LayoutGroup::Rect() const {
  return Owner() ? dynamic_cast<RectTransform*>(Owner()->GetTransform()) : nullptr;
}

std::vector<LayoutGroup::Child> LayoutGroup::LayoutChildren() const {
  std::vector<Child> children;
  const Object* owner = Owner();
  if (!owner) return children;
  children.reserve(owner->ChildCount());
  // Asked once before the loop, so an empty registry spares every child the component lookup.
  const bool anyElements = !Registry<LayoutElement>::Empty();
  for (size_t i = 0; i < owner->ChildCount(); ++i) {
    Object* child = owner->Child(i);
    // Something destroyed this frame is gone before the frame is drawn.
    if (!child->ActiveSelf() || child->IsDestroying()) continue;
    auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
    if (!rect) continue;
    const auto* element = anyElements ? child->GetComponent<LayoutElement>() : nullptr;
    if (element && element->ignoreLayout) continue;
    children.push_back({rect, element});
  }
  return children;
}

void LayoutGroup::UpdateLayout(float /*deltaTime*/) {
  RectTransform* rect = Rect();
  if (!rect) return;
  const std::vector<Child> children = LayoutChildren();
  const Vec2 size = rect->Size();
  if (Signature(children, size) == signature_) return;
  Arrange(children, size);
  // Taken again because Arrange may write the children's anchors and sizeDelta, which are part of
  // the signature. Storing the earlier one would make the next pass see a change and arrange
  // again.
  signature_ = Signature(children, size);
}

// Comparing bits means exact equality: 0 and -0 count as different, while an unchanged NaN counts
// as the same.
void LayoutGroup::AddFloat(std::vector<uint32_t>& signature, float value) {
  // memcpy rather than std::bit_cast, which the browser build's library lacks.
  uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  signature.push_back(bits);
}

// The children's anchoredPosition is left out, so moving a child does not trigger a new
// arrangement. At least seven words are written before any child, so the empty signature left by
// SetDirty does not match.
std::vector<uint32_t> LayoutGroup::Signature(const std::vector<Child>& children, Vec2 size) const {
  std::vector<uint32_t> s;
  // Only an estimate to limit reallocation: a child adds 10 words, or 16 with a LayoutElement.
  s.reserve(16 + children.size() * 12);
  for (float v : {size.x, size.y, padding.left, padding.right, padding.top, padding.bottom}) AddFloat(s, v);
  s.push_back(static_cast<uint32_t>(childAlignment));
  AddSettings(s);
  for (const Child& child : children) {
    const RectTransform& r = *child.rect;
    // The id makes swapped, reordered or replaced children count as a change even when all their
    // numbers agree.
    s.push_back(r.Id().index);
    s.push_back(r.Id().generation);
    for (float v : {r.pivot.x, r.pivot.y, r.sizeDelta.x, r.sizeDelta.y, r.anchorMin.x, r.anchorMin.y, r.anchorMax.x,
                    r.anchorMax.y})
      AddFloat(s, v);
    if (const LayoutElement* e = child.element)
      for (float v :
           {e->minWidth, e->minHeight, e->preferredWidth, e->preferredHeight, e->flexibleWidth, e->flexibleHeight})
        AddFloat(s, v);
  }
  return s;
}

// Needs the anchor values numbered row by row, three to a row. Value 5 gives 5 % 3 = 2, so 1 on x,
// and 5 / 3 = 1, so 0.5 on y.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int index = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

// Width 300, padding 10 on each side and 200 required leave 80 spare; centred, the children start
// at 10 + 40 = 50. When they need more than there is, the spare room is negative and centred
// children stick out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpace, Vec2 size) const {
  const float required = requiredSpace + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float available = axis == 0 ? size.x : size.y;
  return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

// Equal anchors make sizeDelta the actual size. Vertical offsets are negated because y points up:
// position 20, size 50 and pivot 0.5 give -20 - 25 = -45.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
  if (axis == 0) {
    child->anchorMin.x = child->anchorMax.x = 0;
    child->sizeDelta.x = size;
    child->anchoredPosition.x = position + size * child->pivot.x;
  } else {
    child->anchorMin.y = child->anchorMax.y = 1;
    child->sizeDelta.y = size;
    child->anchoredPosition.y = -position - size * (1 - child->pivot.y);
  }
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
  // Read before the anchors change, since a stretched child's size depends on them.
  const Vec2 size = child->Size();
  SetChildAlongAxis(child, axis, position, axis == 0 ? size.x : size.y);
}

}  // namespace engine
