/*
 * Turns anchors, pivot, sizes and scales into rectangles and positions. Resolve climbs recursively
 * to the top element, fixes its geometry from the canvas, and ResolveIn then places each level
 * inside its parent's result through PlaceIn. The getters resolve afresh on each call and cache
 * nothing, so a changed field shows at once but repeated calls repeat the walk. The setters invert
 * the same formulas, which must therefore stay in step.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

constexpr float pixelsPerUnit = 100;

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
// A zero scale gives 0 instead of infinity or NaN, so SetPosition leaves that axis where it was.
float SafeDiv(float v, float s) { return s == 0 ? 0 : v / s; }

const RectTransform* ParentRectTransform(const RectTransform& rt) {
  return dynamic_cast<const RectTransform*>(rt.Parent());
}

using Geometry = RectTransform::Geometry;

// Places `rt` inside a parent rectangle of size `parentSize` whose pivot is
// `parentPivot`, per the anchor rules.
void PlaceIn(const RectTransform& rt, Vec2 parentSize, Vec2 parentPivot, Geometry& g) {
  // The parent's lower left corner seen from its pivot: 400 x 200 with a centred pivot gives
  // (-200, -100).
  const Vec2 base = Mul(parentPivot, parentSize) * -1.0f;
  const Vec2 anchorMinPos = base + Mul(rt.anchorMin, parentSize);
  const Vec2 anchorMaxPos = base + Mul(rt.anchorMax, parentSize);
  // With both anchors at one point the first term is 0 and sizeDelta is the size. Anchors 0 and 1
  // in a 400 wide parent with sizeDelta -20 give 380.
  g.size = (anchorMaxPos - anchorMinPos) + rt.sizeDelta;
  g.pivot = rt.pivot;
  // The pivot also picks the reference point between the two anchors, so changing it on a
  // stretched element moves that point too.
  g.localPivot = Lerp(anchorMinPos, anchorMaxPos, rt.pivot) + rt.anchoredPosition +
                 Vec2{rt.localPosition.x, rt.localPosition.y} * pixelsPerUnit;
  g.parentSize = parentSize;
  g.parentPivot = parentPivot;
}

Rect RectAt(Vec2 size, Vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

}  // namespace

Geometry RectTransform::ResolveIn(const Geometry& p) const {
  Geometry g;
  PlaceIn(*this, p.size, p.pivot, g);
  g.fit = p.fit;
  g.parentScale = p.scale;
  // The offset is scaled by the parent's scale alone; the element's own scale affects its
  // rectangle and its children, not where its pivot lies.
  g.worldPivot = p.worldPivot + Mul(g.localPivot, {p.scale.x, p.scale.y});
  g.z = p.z + localPosition.z * p.scale.z;
  g.scale = p.scale.Scale(localScale);
  return g;
}

Geometry RectTransform::Resolve() const {
  if (const RectTransform* parent = ParentRectTransform(*this)) return ResolveIn(parent->Resolve());
  // The top of a UI tree: the canvas, or an element placed in a canvas-sized rectangle.
  Geometry g;
  const Object* owner = Owner();
  const CanvasScaler* scaler = owner ? owner->GetComponent<CanvasScaler>() : nullptr;
  const Vec2 reference = scaler ? scaler->referenceResolution : CanvasScaler::defaultReferenceResolution;
  g.fit = CanvasScaler::Fit(reference, Screen::Width(), Screen::Height());
  const Transform* plain = Parent();
  const Vec3 plainPosition = plain ? plain->Position() : Vec3{};
  g.parentScale = plain ? plain->LossyScale() : Vec3::One();
  g.scale = g.parentScale.Scale(localScale);
  // The anchors, anchoredPosition and pivot are not read here, and worldPivot keeps its default.
  // Only z and scale come from the element's own transform.
  if (owner && owner->GetComponent<Canvas>()) {
    g.canvasRoot = true;
    g.size = g.fit.canvasSize;
    g.pivot = {0.5f, 0.5f};
    g.parentSize = g.fit.canvasSize;
    g.parentPivot = {0.5f, 0.5f};
    g.z = localPosition.z;
    return g;
  }
  PlaceIn(*this, g.fit.canvasSize, {0.5f, 0.5f}, g);
  // The plain parent's position is in world units and is converted to pixels before the offset is
  // added.
  g.worldPivot =
      Vec2{plainPosition.x, plainPosition.y} * pixelsPerUnit + Mul(g.localPivot, {g.parentScale.x, g.parentScale.y});
  g.z = plainPosition.z + localPosition.z * g.parentScale.z;
  return g;
}

Rect Geometry::CanvasRect() const {
  const float w = size.x * scale.x;
  const float h = size.y * scale.y;
  // With pivot 0 at the origin, width 100 and scale -1, w is -100, so the rectangle runs from -100
  // to 0 with width 100.
  const float x0 = worldPivot.x - pivot.x * w;
  const float y0 = worldPivot.y - pivot.y * h;
  // A negative scale mirrors the element; the rectangle stays the same area.
  return {std::min(x0, x0 + w), std::min(y0, y0 + h), std::abs(w), std::abs(h)};
}

// A Canvas nested under another RectTransform is not a root; Resolve places it by its anchors like
// any other element.
bool RectTransform::IsCanvasRoot() const {
  return Owner() && Owner()->GetComponent<Canvas>() && !ParentRectTransform(*this);
}

Vec2 RectTransform::Size() const { return Resolve().size; }

Rect RectTransform::LocalRect() const {
  const Geometry g = Resolve();
  return RectAt(g.size, g.pivot);
}

Rect RectTransform::ParentRect() const {
  const Geometry g = Resolve();
  return RectAt(g.parentSize, g.parentPivot);
}

Vec2 RectTransform::LocalPivotPosition() const { return Resolve().localPivot; }

Vec3 RectTransform::Position() const {
  const Geometry g = Resolve();
  return {g.worldPivot.x / pixelsPerUnit, g.worldPivot.y / pixelsPerUnit, g.z};
}

// Adds the difference to the current offsets, so anchors and localPosition x and y keep their
// share. Differences are divided by the parent's scale: moving 1 unit, or 100 pixels, under a
// parent scaled by 2 adds 50 to anchoredPosition.
void RectTransform::SetPosition(Vec3 world) {
  const Geometry g = Resolve();
  // Done before the early return, so a canvas root can still change its depth.
  localPosition.z += SafeDiv(world.z - g.z, g.parentScale.z);
  if (g.canvasRoot) return;  // the canvas stays centred on the origin
  anchoredPosition.x += SafeDiv(world.x * pixelsPerUnit - g.worldPivot.x, g.parentScale.x);
  anchoredPosition.y += SafeDiv(world.y * pixelsPerUnit - g.worldPivot.y, g.parentScale.y);
}

Rect RectTransform::CanvasRect() const { return Resolve().CanvasRect(); }

Rect RectTransform::ScreenRect() const { return Resolve().ScreenRect(); }

// Must choose the same top element and scaler as Resolve; it climbs the parents without computing
// their geometry.
CanvasFit RectTransform::Fit() const {
  const RectTransform* top = this;
  while (const RectTransform* up = ParentRectTransform(*top)) top = up;
  const CanvasScaler* scaler = top->Owner() ? top->Owner()->GetComponent<CanvasScaler>() : nullptr;
  const Vec2 reference = scaler ? scaler->referenceResolution : CanvasScaler::defaultReferenceResolution;
  return CanvasScaler::Fit(reference, Screen::Width(), Screen::Height());
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Insets of 10 left and 30 right give sizeDelta.x -40 and, with pivot 0.5, anchoredPosition.x 10
  // - 20 = -10. The pivot is read now, so set it before calling; changing it later shifts the
  // insets.
  sizeDelta = {-(left + right), -(bottom + top)};
  // offsetMin = (left, bottom) = anchoredPosition - pivot * sizeDelta
  anchoredPosition = {left + pivot.x * sizeDelta.x, bottom + pivot.y * sizeDelta.y};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

// Subtracts the part the anchors already span: width 300 with anchors 0 and 1 in a 400 wide parent
// gives -100. Set the anchors first, since sizeDelta is computed for the current ones.
void RectTransform::SetSize(Vec2 size) {
  const Rect parent = ParentRect();
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.width,
               size.y - (anchorMax.y - anchorMin.y) * parent.height};
}

// Passes the current height back in, so apart from rounding sizeDelta.y does not change.
void RectTransform::SetWidth(float width) { SetSize({width, Size().y}); }

void RectTransform::SetHeight(float height) { SetSize({Size().x, height}); }

}  // namespace engine
