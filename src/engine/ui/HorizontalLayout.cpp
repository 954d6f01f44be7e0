/*
 * Places a group's children side by side and sizes those it controls. ChildSizes reduces a child
 * to a minimum, preferred and flexible size on one axis, and both PreferredSize and Arrange build
 * on these numbers. Arrange settles the widths first, spreading a surplus or shortage over the
 * row, then fits each height on its own. AddSettings feeds the change check that decides whether
 * Arrange runs again.
 */
#include "engine/ui/HorizontalLayout.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

HorizontalLayout::Sizes HorizontalLayout::ChildSizes(const Child& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  Sizes sizes{};
  // An uncontrolled child counts at its current size as both minimum and preferred, so its slot
  // never shrinks below it.
  if (!control) {
    const Vec2 own = child.rect->Size();
    sizes.min = sizes.preferred = axis == 0 ? own.x : own.y;
  } else if (const LayoutElement* e = child.element) {
    sizes.min = std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight);
    // Unset values are negative and end up as 0, or as the minimum here: minimum 80 with preferred
    // unset gives 80 for both.
    sizes.preferred = std::max(sizes.min, axis == 0 ? e->preferredWidth : e->preferredHeight);
    sizes.flexible = std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
  }
  if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

Vec2 HorizontalLayout::PreferredSize() const {
  const std::vector<Child>& children = LayoutChildren();
  float width = padding.Horizontal();
  float height = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    width += ChildSizes(children[i], 0).preferred + (i > 0 ? spacing : 0);
    height = std::max(height, ChildSizes(children[i], 1).preferred);
  }
  return {width, height + padding.Vertical()};
}

void HorizontalLayout::Arrange(const std::vector<Child>& children, Vec2 size) {
  if (children.empty()) return;
  // Along the row.
  std::vector<Sizes> along;
  along.reserve(children.size());
  float totalMin = padding.Horizontal() + spacing * static_cast<float>(children.size() - 1);
  float totalPreferred = totalMin;
  float totalFlexible = 0;
  for (const Child& child : children) {
    along.push_back(ChildSizes(child, 0));
    totalMin += along.back().min;
    totalPreferred += along.back().preferred;
    totalFlexible += along.back().flexible;
  }
  float position = padding.left;
  float flexibleShare = 0;
  const float surplus = size.x - totalPreferred;
  if (surplus > 0) {
    // With no child to take the surplus, the row moves as a whole. StartOffset adds the padding
    // itself, so it is taken off here.
    if (totalFlexible == 0)
      position = StartOffset(0, totalPreferred - padding.Horizontal(), size);
    else
      flexibleShare = surplus / totalFlexible;
  }
  // Short of room: every child shrinks from its preferred towards its minimum width.
  const float minToPreferred =
      totalPreferred != totalMin ? Clamp01((size.x - totalMin) / (totalPreferred - totalMin)) : 0;
  // Without padding, in width 300 with spacing 10, two expanding children of preferred 100 need
  // 210; the 90 left over makes each slot 145, and the second begins at 155. With minimum 50 each
  // and width 160, the factor is (160 - 110) / (210 - 110) = 0.5 and the slots are 75.
  for (size_t i = 0; i < children.size(); ++i) {
    const Sizes& s = along[i];
    const float slot = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleShare;
    RectTransform* rect = children[i].rect;
    if (childControlWidth)
      SetChildAlongAxis(rect, 0, position, slot);
    else
      SetChildAlongAxis(rect, 0, position + (slot - rect->Size().x) * AlignmentOnAxis(0));
    position += slot + spacing;
  }
  // Across the row.
  const float inner = size.y - padding.Vertical();
  for (const Child& child : children) {
    const Sizes s = ChildSizes(child, 1);
    // The inner max keeps the upper bound from falling below the lower, as std::clamp requires. In
    // height 100 with 10 of padding above and below, a child without flexible height preferring 50
    // gets 50, a flexible one 80.
    const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size.y : s.preferred));
    const float start = StartOffset(1, required, size);
    if (childControlHeight)
      SetChildAlongAxis(child.rect, 1, start, required);
    else
      SetChildAlongAxis(child.rect, 1, start + (required - child.rect->Size().y) * AlignmentOnAxis(1));
  }
}

void HorizontalLayout::AddSettings(std::vector<uint32_t>& signature) const {
  AddFloat(signature, spacing);
  // Each flag has its own bit, so flipping one changes the signature and the row is arranged
  // again.
  signature.push_back((childControlWidth ? 1u : 0u) | (childControlHeight ? 2u : 0u) |
                      (childForceExpandWidth ? 4u : 0u) | (childForceExpandHeight ? 8u : 0u));
}

}  // namespace engine
