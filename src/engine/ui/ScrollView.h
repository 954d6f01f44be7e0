// A vertically scrolling area. The content (usually a child of the
// viewport, anchored to its top edge) moves up and down inside the
// viewport, which clips what is drawn and what can be tapped. Dragging
// anywhere inside scrolls it; when the finger lets go it glides on and
// slows down (inertia) on the simulated clock. The content never leaves
// the viewport's edges: short content stays at the top. With
// fitContentHeight the content's height follows its layout group's
// preferred height (or its children's extent without one).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public ILayoutController {
 public:
  ScrollView();

  Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
  Ref<RectTransform> content;
  bool vertical = true;
  bool inertia = true;
  // Share of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;
  bool fitContentHeight = false;

  // 1 = top, 0 = bottom. Content that fits reads as 1.
  float VerticalNormalizedPosition() const;
  // Scrolls there at once (clamped to 0..1) and stops any glide.
  void SetVerticalNormalizedPosition(float position);

  RectTransform* Viewport() const;
  // What the viewport clips to, screen pixels.
  Rect ViewportScreenRect() const;
  // How far the content reaches beyond the viewport, reference pixels.
  float ScrollableHeight() const;
  // Reference pixels per second, positive while the content moves up.
  float Velocity() const { return velocity_; }
  bool IsDragging() const { return dragging_; }
  void StopMovement() { velocity_ = 0; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void UpdateLayout(float deltaTime) override;

 private:
  void FitContent();
  // Moves the content up by `amount` reference pixels of canvas space.
  void MoveContent(float amount);
  // Brings the content back inside the viewport's edges; true if it had to.
  bool Clamp();
  // The content's top edge in canvas space.
  float ContentY() const;

  bool dragging_ = false;
  int dragPointer_ = -1;
  float velocity_ = 0;
  float previousY_ = 0;
};

}  // namespace engine
