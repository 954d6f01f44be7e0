// Base of the layout groups: components that place (and may size) the
// active children of their element inside it, minus the padding, every
// frame in the layout pass. A group only redoes its work when something it
// depends on changed (its size and settings, the children, their sizes,
// pivots and anchors), so a child moved by a tween stays where the tween
// put it until the layout changes. The children are anchored to the top
// left corner of the group as they are placed; their scale is left out.
//
// A still frame costs the same however many children a group has: the
// list of children is kept while the element's ChildrenStamp stays (a
// child added, removed, moved, shown, hidden or given a component is seen
// at once, as are the group's own size and settings), and the children's
// own sizes, pivots, anchors and layout elements are compared a bounded
// share per frame (all of them in a group of up to kCheckedPerFrame), so
// in a larger group a change made to one child's values from outside is
// taken up within a few frames.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Text.h"

namespace engine {

class LayoutElement;
class RectTransform;

// Insets inside a rectangle, reference pixels.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutController {
 public:
  LayoutGroup();

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The size the children need, padding included (reference pixels).
  virtual Vec2 PreferredSize() const = 0;
  // Whether the children, in order, lie from the top down (each one's top
  // no higher than the one before's), as long as nothing moves them off
  // their places: the draw walk then finds those inside a scroll view's
  // viewport by a search instead of visiting every child.
  virtual bool StacksDownward() const { return false; }
  // Redo the layout in the next pass even if nothing seems to have changed.
  void SetDirty() {
    arranged_ = false;
    childrenValid_ = false;
  }
  // The children whose values are compared in one frame.
  static constexpr size_t kCheckedPerFrame = 256;

  void UpdateLayout(float deltaTime) override;

  struct Child {
    RectTransform* rect;
    const LayoutElement* element;  // may be null
  };
  // Active children with a RectTransform that take part in the layout
  // (kept between calls while the children stay the same).
  const std::vector<Child>& LayoutChildren() const;

 protected:
  virtual void Arrange(const std::vector<Child>& children, Vec2 size) = 0;
  // Writes the group's own settings into the change signature.
  virtual void AddSettings(std::vector<uint32_t>& signature) const = 0;

  RectTransform* Rect() const;
  // 0, 0.5 or 1 along the axis (0 = x, 1 = y, measured from the top).
  float AlignmentOnAxis(int axis) const;
  // Where the children begin along the axis, from the left or top edge,
  // when they need this much room without the padding.
  float StartOffset(int axis, float requiredSpace, Vec2 size) const;
  // Places a child `position` from the left (axis 0) or top (axis 1) edge,
  // with that size or keeping its own.
  static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float position);
  static void AddFloat(std::vector<uint32_t>& signature, float value);

 private:
  // What the layout reads of one child (after it was placed).
  struct ChildLook {
    uint32_t index = 0, generation = 0;
    uint32_t values[14] = {};  // the floats' bits
    bool element = false;
    bool operator==(const ChildLook&) const = default;
  };
  static ChildLook LookOf(const Child& child);
  std::vector<uint32_t> Header(Vec2 size) const;

  mutable std::vector<Child> children_;
  mutable std::vector<const LayoutElement*> ignored_;  // children left out by their layout element
  mutable const Object* childrenOwner_ = nullptr;
  mutable uint64_t childrenStamp_ = 0;
  mutable bool childrenValid_ = false;
  mutable uint64_t collections_ = 0;  // counts the lists collected

  bool arranged_ = false;
  uint64_t arrangedCollection_ = 0;  // the list the last arrangement was for
  std::vector<uint32_t> header_;
  std::vector<ChildLook> looks_;
  size_t cursor_ = 0;  // where the next frame's share of looks begins
};

}  // namespace engine
