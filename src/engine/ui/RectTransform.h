// The transform of a UI element: a rectangle placed inside its parent's
// rectangle by anchors (fractions of the parent), a pivot, an anchored
// position and a size delta, all in canvas reference pixels. Its world
// position follows the engine's convention (canvas centre at the origin,
// y up, 1 unit = 100 reference pixels), so tweens and coin flights move UI
// elements with the same calls as any object.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // This element's rectangle in its own space (origin at the pivot).
  Rect LocalRect() const;
  Vec2 Size() const;
  // The parent's rectangle, or the canvas size for a root element.
  Rect ParentRect() const;
  // Pivot position in the parent's space, reference pixels.
  Vec2 LocalPivotPosition() const;

  // World units (see above).
  Vec3 Position() const override;
  void SetPosition(Vec3 world) override;

  // The rectangle in canvas reference pixels (origin at the canvas centre, y up).
  Rect CanvasRect() const;
  // The rectangle on the screen in pixels (origin top-left, y down).
  Rect ScreenRect() const;

  // Helpers for scene builders.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  void SetSize(Vec2 size);
};

}  // namespace engine
