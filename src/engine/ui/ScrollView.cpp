/*
 * Scrolls by changing the content's anchoredPosition, while edges are compared in canvas space,
 * where y grows upwards. Drag events move the content at once; UpdateLayout then fits the height,
 * applies the glide, clamps to the edges and, during a drag, measures the speed. These steps share
 * velocity_ and previousY_, so code that makes the content jump has to reset both, or the jump
 * counts as finger speed.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Registry.h"

namespace engine {
namespace {

// Below this the glide is over (reference pixels per second).
constexpr float restingSpeed = 1;
// Content closer than this to where it belongs is left alone.
constexpr float tolerance = 1e-3f;

}  // namespace

ScrollView::ScrollView() {
  Registry<ScrollView>::Add(this);
  LayoutSystem::Register(this);
  if (Engine::HasCurrent()) Engine::Current().Module<EventSystem>();
}

RectTransform* ScrollView::Viewport() const {
  if (RectTransform* v = viewport.Get()) return v;
  return Owner() ? dynamic_cast<RectTransform*>(Owner()->GetTransform()) : nullptr;
}

Rect ScrollView::ViewportScreenRect() const {
  const RectTransform* v = Viewport();
  return v ? v->ScreenRect() : Rect{};
}

float ScrollView::ScrollableHeight() const {
  const RectTransform* v = Viewport();
  const RectTransform* c = content.Get();
  if (!v || !c) return 0;
  return std::max(0.0f, c->CanvasRect().height - v->CanvasRect().height);
}

// With a viewport from 0 to 400 and content 1000 tall, 600 is hidden: at the top the content's
// bottom edge lies at -600, giving 600 / 600 = 1, and at the bottom it lies at 0, giving 0.
float ScrollView::VerticalNormalizedPosition() const {
  const RectTransform* v = Viewport();
  const RectTransform* c = content.Get();
  if (!v || !c) return 1;
  const Rect view = v->CanvasRect();
  const Rect area = c->CanvasRect();
  const float hidden = area.height - view.height;
  if (hidden <= tolerance) return 1;
  return std::clamp((view.y - area.y) / hidden, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  // Fits first, since the position is a share of the hidden height and a stale height would put
  // the content elsewhere.
  if (fitContentHeight) FitContent();
  const RectTransform* v = Viewport();
  const RectTransform* c = content.Get();
  if (!v || !c) return;
  velocity_ = 0;
  const Rect view = v->CanvasRect();
  const Rect area = c->CanvasRect();
  const float hidden = std::max(0.0f, area.height - view.height);
  const float wantedBottom = view.y - std::clamp(position, 0.0f, 1.0f) * hidden;
  MoveContent(wantedBottom - area.y);
  Clamp();
  previousY_ = ContentY();
}

float ScrollView::ContentY() const {
  const RectTransform* c = content.Get();
  return c ? c->CanvasRect().YMax() : 0;
}

void ScrollView::MoveContent(float amount) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Transform* parent = c->Parent();
  // The amount is in canvas space but anchoredPosition is in the parent's units, so 10 under a
  // parent scaled by 2 becomes 5. A zero scale leaves the content where it is.
  const float scale = parent ? parent->LossyScale().y : 1;
  if (scale != 0) c->anchoredPosition.y += amount / scale;
}

// Content taller than the viewport may have its bottom edge between view.y - hidden and view.y.
// With a viewport from 0 to 400 and 600 hidden, an edge at -650 is moved up by 50 and one at 30 is
// moved down by 30.
bool ScrollView::Clamp() {
  const RectTransform* v = Viewport();
  const RectTransform* c = content.Get();
  if (!v || !c) return false;
  const Rect view = v->CanvasRect();
  const Rect area = c->CanvasRect();
  const float hidden = area.height - view.height;
  float shift = 0;
  if (hidden <= 0)
    shift = view.YMax() - area.YMax();  // short content sits at the top
  else if (area.y > view.y)
    shift = view.y - area.y;  // scrolled past the bottom
  else if (area.y < view.y - hidden)
    shift = view.y - hidden - area.y;  // pulled down past the top
  if (std::abs(shift) <= tolerance) return false;
  MoveContent(shift);
  return true;
}

void ScrollView::FitContent() {
  RectTransform* c = content.Get();
  if (!c || !c->Owner()) return;
  float height = 0;
  if (const auto* group = c->Owner()->GetComponent<LayoutGroup>()) {
    height = group->PreferredSize().y;
  } else {
    // From the content's top edge down to the lowest child.
    const Rect area = c->CanvasRect();
    for (size_t i = 0; i < c->Owner()->ChildCount(); ++i) {
      Object* child = c->Owner()->Child(i);
      auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
      if (!rect || !child->ActiveSelf() || child->IsDestroying()) continue;
      const auto* element = child->GetComponent<LayoutElement>();
      if (element && element->ignoreLayout) continue;
      height = std::max(height, area.YMax() - rect->CanvasRect().y);
    }
    // The children were measured in canvas space, so the extent is divided by the scale to get the
    // content's own units.
    const float scale = c->LossyScale().y;
    height = scale != 0 ? height / scale : 0;
  }
  if (std::abs(c->Size().y - height) > tolerance) c->SetHeight(height);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // The first pointer keeps the drag; others are ignored until it ends.
  if (!vertical || dragging_) return;
  dragging_ = true;
  dragPointer_ = event.pointerId;
  velocity_ = 0;
  previousY_ = ContentY();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_ || event.pointerId != dragPointer_) return;
  const RectTransform* v = Viewport();
  if (!v) return;
  const float scale = v->Fit().scale;
  if (scale == 0) return;
  // The finger moving up the screen (y down) pulls the content up.
  MoveContent(-event.delta.y / scale);
  Clamp();
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  if (event.pointerId != dragPointer_) return;
  dragging_ = false;
  dragPointer_ = -1;
  if (!inertia) velocity_ = 0;
}

void ScrollView::UpdateLayout(float deltaTime) {
  if (!content) return;
  if (fitContentHeight) FitContent();
  if (!dragging_ && velocity_ != 0 && deltaTime > 0) {
    // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: 1000
    // falls to 135 after one second, in one step or in sixty.
    velocity_ *= std::pow(decelerationRate, deltaTime);
    if (std::abs(velocity_) < restingSpeed) velocity_ = 0;
    MoveContent(velocity_ * deltaTime);
  }
  // Stopped by an edge.
  if (Clamp() && !dragging_) velocity_ = 0;
  // Read after the clamp, so pushing against an edge measures no speed.
  const float y = ContentY();
  if (dragging_ && deltaTime > 0) {
    // The speed of the finger, smoothed over the last frames.
    const float current = (y - previousY_) / deltaTime;
    // A frame of 0.02 s takes over 20% of the difference; from 0.1 s on, the new value replaces
    // the old.
    velocity_ += (current - velocity_) * std::min(1.0f, deltaTime * 10);
  }
  previousY_ = y;
  // A held finger keeps the speed measured; a flung list keeps gliding.
  if ((dragging_ || velocity_ != 0) && Engine::HasCurrent()) Engine::Current().RequestFrame();
}

}  // namespace engine
