/*
 * Decides in each layout pass whether a group must be arranged again, and holds the placement
 * arithmetic its subclasses share. UpdateLayout gets the child list from LayoutChildren, compares
 * the group's header and a share of the children's looks with those saved after the last Arrange,
 * and calls Arrange on a difference. The saved state belongs together: looks_ runs parallel to the
 * list last arranged, and collections_ tells a newly collected list from that one.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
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

const std::vector<LayoutGroup::Child>& LayoutGroup::LayoutChildren() const {
  const Object* owner = Owner();
  if (childrenValid_ && owner == childrenOwner_ && owner && owner->ChildrenStamp() == childrenStamp_) return children_;
  children_.clear();
  ignored_.clear();
  childrenOwner_ = owner;
  childrenValid_ = true;
  // Marks the list as new, so UpdateLayout arranges again even when the number of children is the
  // same.
  ++collections_;
  if (!owner) return children_;
  childrenStamp_ = owner->ChildrenStamp();
  children_.reserve(owner->ChildCount());
  const bool anyElements = !Registry<LayoutElement>::Empty();
  for (size_t i = 0; i < owner->ChildCount(); ++i) {
    Object* child = owner->Child(i);
    // Something destroyed this frame is gone before the frame is drawn.
    if (!child->ActiveSelf() || child->IsDestroying()) continue;
    auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
    if (!rect) continue;
    const auto* element = anyElements ? child->GetComponent<LayoutElement>() : nullptr;
    if (element && element->ignoreLayout) {
      // Remembered so that UpdateLayout can notice ignoreLayout being turned off.
      ignored_.push_back(element);
      continue;
    }
    children_.push_back({rect, element});
  }
  return children_;
}

void LayoutGroup::UpdateLayout(float /*deltaTime*/) {
  RectTransform* rect = Rect();
  if (!rect) return;
  LayoutChildren();
  // A child left out that takes part again: the children are collected anew.
  for (const LayoutElement* element : ignored_)
    if (!element->ignoreLayout) childrenValid_ = false;
  const std::vector<Child>& children = LayoutChildren();
  const Vec2 size = rect->Size();
  const std::vector<uint32_t> header = Header(size);
  // The comparison of sizes also guards looks_[i] below, which needs one saved look per child.
  bool changed =
      !arranged_ || arrangedCollection_ != collections_ || header != header_ || looks_.size() != children.size();
  if (!changed && !children.empty()) {
    // All the children of a small group; a share of a large one's, in turn.
    const size_t n = children.size(), checked = std::min(n, kCheckedPerFrame);
    if (cursor_ >= n) cursor_ = 0;
    for (size_t k = 0; k < checked && !changed; ++k) {
      // The share wraps around: with 600 children the first frame checks 0 to 255, the second 256
      // to 511, the third 512 to 599 and then 0 to 167, which leaves the cursor at 168.
      const size_t i = (cursor_ + k) % n;
      // A child whose layout element went away or stopped taking part: collected anew.
      const auto* element = children[i].element;
      if (element && element->ignoreLayout) childrenValid_ = false;
      changed = !(LookOf(children[i]) == looks_[i]) || !childrenValid_;
    }
    cursor_ = (cursor_ + checked) % n;
  }
  if (!changed) return;
  // Collects again if the checks above cleared childrenValid_, so that Arrange doesn't get a child
  // that has begun to ignore layout.
  const std::vector<Child>& current = LayoutChildren();
  Arrange(current, size);
  arranged_ = true;
  arrangedCollection_ = collections_;
  // Header and looks are saved after Arrange because placing children writes their sizes and
  // anchors; looks saved earlier would differ in the next pass and cause another arrangement.
  header_ = Header(size);
  looks_.clear();
  looks_.reserve(current.size());
  for (const Child& child : current) looks_.push_back(LookOf(child));
}

void LayoutGroup::AddFloat(std::vector<uint32_t>& signature, float value) {
  // memcpy rather than std::bit_cast, which the browser build's library lacks.
  uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  signature.push_back(bits);
}

std::vector<uint32_t> LayoutGroup::Header(Vec2 size) const {
  std::vector<uint32_t> s;
  s.reserve(16);
  for (float v : {size.x, size.y, padding.left, padding.right, padding.top, padding.bottom}) AddFloat(s, v);
  s.push_back(static_cast<uint32_t>(childAlignment));
  AddSettings(s);
  return s;
}

LayoutGroup::ChildLook LayoutGroup::LookOf(const Child& child) {
  ChildLook look;
  const RectTransform& r = *child.rect;
  look.index = r.Id().index;
  look.generation = r.Id().generation;
  // anchoredPosition is not among the values, so moving a child doesn't by itself cause a new
  // arrangement.
  const float values[] = {r.pivot.x,     r.pivot.y,     r.sizeDelta.x, r.sizeDelta.y,
                          r.anchorMin.x, r.anchorMin.y, r.anchorMax.x, r.anchorMax.y};
  std::memcpy(look.values, values, sizeof values);
  if (const LayoutElement* e = child.element) {
    look.element = true;
    const float more[] = {e->minWidth,        e->minHeight,     e->preferredWidth,
                          e->preferredHeight, e->flexibleWidth, e->flexibleHeight};
    std::memcpy(look.values + 8, more, sizeof more);
  }
  return look;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int index = static_cast<int>(childAlignment);
  // The alignment is read as row times 3 plus column: 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 =
  // 1, so 0.5 down.
  return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace, Vec2 size) const {
  const float required = requiredSpace + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float available = axis == 0 ? size.x : size.y;
  // In width 300 with padding 20 left and 10 right, children needing 150 leave 120 free; centred,
  // they begin at 20 + 60 = 80. When room is short the difference is negative, and an alignment
  // other than 0 moves the start back past the padding.
  return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
  if (axis == 0) {
    child->anchorMin.x = child->anchorMax.x = 0;
    child->sizeDelta.x = size;
    child->anchoredPosition.x = position + size * child->pivot.x;
  } else {
    child->anchorMin.y = child->anchorMax.y = 1;
    child->sizeDelta.y = size;
    // y grows upward from the top anchor, so the offset is negative, and the pivot is measured
    // from the bottom: position 30, height 100 and pivot 0.25 give -30 - 75 = -105.
    child->anchoredPosition.y = -position - size * (1 - child->pivot.y);
  }
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
  const Vec2 size = child->Size();
  SetChildAlongAxis(child, axis, position, axis == 0 ? size.x : size.y);
}

}  // namespace engine
