// The transform of a UI element: a rectangle placed inside its parent's
// rectangle by anchors (fractions of the parent), a pivot, an anchored
// position and a size delta, all in canvas reference pixels. Its world
// position follows the engine's convention (canvas centre at the origin,
// y up, 1 unit = 100 reference pixels), so tweens and coin flights move UI
// elements with the same calls as any object.
//
// The object carrying a Canvas at the top of a UI tree is the canvas
// itself: its rectangle is the whole canvas, centred on the world origin,
// whatever its anchors say. An element without a RectTransform parent is
// placed inside the canvas rectangle. The inherited localPosition x and y
// add a further offset in world units (0 unless someone moves it that way);
// SetPosition changes anchoredPosition.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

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

  // The top of a UI tree with a Canvas on it.
  bool IsCanvasRoot() const;
  // How this element's canvas sits on the current screen.
  CanvasFit Fit() const;

  // Everything above, resolved from the top of the UI tree down. Each call
  // above walks up the parents; a walk that visits parents before children
  // resolves each child from its parent's geometry in constant time.
  struct Geometry {
    Vec2 size;        // unscaled, reference px
    Vec2 pivot;       // the pivot in effect (a canvas root's is its centre)
    Vec2 localPivot;  // pivot position in the parent's space, reference px
    Vec2 worldPivot;  // pivot position in canvas space, reference px
    Vec3 scale{1, 1, 1};
    Vec3 parentScale{1, 1, 1};
    float z = 0;      // world z
    Vec2 parentSize;  // the parent's rectangle (the canvas for a root)
    Vec2 parentPivot;
    CanvasFit fit;
    bool canvasRoot = false;

    Rect CanvasRect() const;
    Rect ScreenRect() const { return fit.ToScreen(CanvasRect()); }
  };
  Geometry Resolve() const;
  // `parent` must be the geometry of this element's parent RectTransform.
  Geometry ResolveIn(const Geometry& parent) const;

  // Helpers for scene builders.
  // Anchors to the parent's corners with these insets (reference pixels).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Anchors at one point of the parent; keeps the pivot.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  // The size with the current anchors (sizeDelta is what is left over).
  void SetSize(Vec2 size);
  void SetWidth(float width);
  void SetHeight(float height);
};

}  // namespace engine
