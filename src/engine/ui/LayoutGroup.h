// Base of the layout groups: components that place (and may size) the
// active children of their element inside it, minus the padding, every
// frame in the layout pass. A group only redoes its work when something it
// depends on changed (its size and settings, the children, their sizes,
// pivots and anchors), so a child moved by a tween stays where the tween
// put it until the layout changes. The children are anchored to the top
// left corner of the group as they are placed; their scale is left out.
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
  // Redo the layout in the next pass even if nothing seems to have changed.
  void SetDirty() { signature_.clear(); }

  void UpdateLayout(float deltaTime) override;

  struct Child {
    RectTransform* rect;
    const LayoutElement* element;  // may be null
  };
  // Active children with a RectTransform that take part in the layout.
  std::vector<Child> LayoutChildren() const;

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
  std::vector<uint32_t> Signature(const std::vector<Child>& children, Vec2 size) const;

  std::vector<uint32_t> signature_;
};

}  // namespace engine
