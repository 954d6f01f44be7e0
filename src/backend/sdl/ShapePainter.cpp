/*
 * Builds each shape from triangles around its outline. Path turns a rounded rectangle and an
 * offset into a ring of points, Fan fills a ring from the centre, Band joins two rings with alpha
 * running between them, and both send their triangles through Flush. The public methods clamp
 * their input, then stack fans and bands from the inside outwards so that neighbours share an
 * edge. The point and vertex vectors are scratch space overwritten by each call, so one painter
 * can't build two shapes at once.
 */
#include "backend/sdl/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// Growing with the square root keeps the gap between chord and arc at roughly 0.08 pixels: radius
// 16 gets 8 segments. The cap of 24 takes over above a radius of about 132.
int ShapePainter::SegmentsFor(float radius) {
  if (radius <= 0.01f) return 1;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 2)), 2, 24);
}

void ShapePainter::Path(const Shape& shape, float offset, std::vector<SDL_FPoint>& out) const {
  const SDL_FRect& r = shape.rect;
  const float halfW = r.w / 2, halfH = r.h / 2;
  // Growing a rounded rectangle keeps the corner centres and grows the
  // radius; shrinking past the radius leaves sharp corners further in.
  const float radius = std::max(0.0f, shape.radius + offset);
  // Radius 4 grown by 2 gives radius 6 and inset 4, so the centres stay put. Shrunk by 6 it gives
  // radius 0 and inset 6. The caps below stop opposite corners from crossing.
  const float inset = radius - offset;
  const float cx = std::min(inset, halfW), cy = std::min(inset, halfH);
  const SDL_FPoint centres[4] = {
      {r.x + cx, r.y + cy}, {r.x + r.w - cx, r.y + cy}, {r.x + r.w - cx, r.y + r.h - cy}, {r.x + cx, r.y + r.h - cy}};
  out.clear();
  const int n = shape.segments;
  constexpr float kPi = std::numbers::pi_v<float>;
  for (int corner = 0; corner < 4; ++corner) {
    // Screen y points down: the top-left corner sweeps from 180 to 270 degrees.
    const float start = kPi + corner * kPi / 2;
    // Both ends of the arc are included, even when the radius is 0 and the points coincide. Each
    // path therefore has 4 * (n + 1) points, which lets Band pair two rings by index.
    for (int i = 0; i <= n; ++i) {
      const float angle = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(n);
      out.push_back({centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
    }
  }
}

// Points of the fading rim that lie outside the rectangle take the nearest end's colour. `alpha`
// scales the gradient's own alpha.
SDL_Color ShapePainter::ColourAt(const Shape& shape, float y, float alpha) const {
  const float t = shape.rect.h > 0 ? std::clamp((y - shape.rect.y) / shape.rect.h, 0.0f, 1.0f) : 0.0f;
  auto mix = [t](Uint8 a, Uint8 b) { return static_cast<float>(a) + (static_cast<float>(b) - a) * t; };
  return {Byte(mix(shape.top.r, shape.bottom.r)), Byte(mix(shape.top.g, shape.bottom.g)),
          Byte(mix(shape.top.b, shape.bottom.b)), Byte(mix(shape.top.a, shape.bottom.a) * alpha)};
}

// A fan from the centre works because the outline is convex. The modulo closes the ring by joining
// the last point to the first.
void ShapePainter::Fan(const Shape& shape, float offset, float alpha) {
  Path(shape, offset, inner_);
  vertices_.clear();
  const SDL_FPoint centre{shape.rect.x + shape.rect.w / 2, shape.rect.y + shape.rect.h / 2};
  for (size_t i = 0; i < inner_.size(); ++i) {
    const SDL_FPoint& a = inner_[i];
    const SDL_FPoint& b = inner_[(i + 1) % inner_.size()];
    vertices_.push_back({centre, ColourAt(shape, centre.y, alpha), {0, 0}});
    vertices_.push_back({a, ColourAt(shape, a.y, alpha), {0, 0}});
    vertices_.push_back({b, ColourAt(shape, b.y, alpha), {0, 0}});
  }
  Flush();
}

void ShapePainter::Band(const Shape& shape, float offset0, float alpha0, float offset1, float alpha1) {
  Path(shape, offset0, inner_);
  Path(shape, offset1, outer_);
  vertices_.clear();
  for (size_t i = 0; i < inner_.size(); ++i) {
    const size_t j = (i + 1) % inner_.size();
    const SDL_Vertex a{inner_[i], ColourAt(shape, inner_[i].y, alpha0), {0, 0}};
    const SDL_Vertex b{inner_[j], ColourAt(shape, inner_[j].y, alpha0), {0, 0}};
    const SDL_Vertex c{outer_[j], ColourAt(shape, outer_[j].y, alpha1), {0, 0}};
    const SDL_Vertex d{outer_[i], ColourAt(shape, outer_[i].y, alpha1), {0, 0}};
    // Each quad between the rings is split along its a-c diagonal.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
  Flush();
}

void ShapePainter::Flush() {
  if (vertices_.empty()) return;
  // Geometry without a texture uses the renderer's draw blend mode, so the fading alpha depends on
  // this being set.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void ShapePainter::FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color top, SDL_Color bottom) {
  if (rect.w <= 0 || rect.h <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  // The segment count is chosen for the outermost ring, half a pixel beyond the outline, where the
  // arc is longest.
  const Shape shape{rect, radius, SegmentsFor(radius + 0.5f), top, bottom};
  // The edge fades over one pixel centred on the true outline.
  Fan(shape, -0.5f, 1);
  Band(shape, -0.5f, 1, 0.5f, 0);
}

void ShapePainter::StrokeRoundedRect(const SDL_FRect& rect, float radius, float width, SDL_Color color) {
  if (rect.w <= 0 || rect.h <= 0 || width <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  // Hairlines are drawn one pixel wide and fainter.
  float alpha = 1;
  if (width < 1) {
    alpha = width;
    width = 1;
  }
  // A border can't be wider than half the shorter side, where opposite sides meet.
  width = std::min(width, std::min(rect.w, rect.h) / 2);
  const Shape shape{rect, radius, SegmentsFor(radius + 0.5f), color, color};
  // Width 3 fades in from -3.5 to -2.5, is full up to -0.5 and fades out at 0.5. At width 1 the
  // two fades meet at -0.5, so the middle band is skipped.
  Band(shape, -width - 0.5f, 0, -width + 0.5f, alpha);
  if (width > 1) Band(shape, -width + 0.5f, alpha, -0.5f, alpha);
  Band(shape, -0.5f, alpha, 0.5f, 0);
}

void ShapePainter::Shadow(const SDL_FRect& rect, float radius, float blur, SDL_Color color) {
  if (rect.w <= 0 || rect.h <= 0) return;
  // This branch also keeps sigma away from zero in the division below.
  if (blur < 1) {
    FillRoundedRect(rect, radius, color, color);
    return;
  }
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  const Shape shape{rect, radius, SegmentsFor(radius + blur), color, color};
  // Coverage across a blurred edge is the Gaussian's tail; sigma = blur / 2.
  const float sigma = blur / 2;
  auto coverage = [sigma](float d) { return 0.5f * std::erfc(d / (sigma * std::numbers::sqrt2_v<float>)); };
  constexpr int kBands = 8;
  // The core has the coverage of its rim, about 0.977, so the first band continues without a step.
  Fan(shape, -blur, coverage(-blur));
  for (int i = 0; i < kBands; ++i) {
    const float d0 = -blur + 2 * blur * static_cast<float>(i) / kBands;
    const float d1 = -blur + 2 * blur * static_cast<float>(i + 1) / kBands;
    // The last band ends at exactly zero instead of the tail's remaining 0.023, which would show
    // as a faint edge.
    Band(shape, d0, coverage(d0), d1, i + 1 == kBands ? 0 : coverage(d1));
  }
}

void ShapePainter::FillCircle(SDL_FPoint centre, float radius, SDL_Color color) {
  if (radius <= 0) return;
  // A square whose corner radius is half its side is a disc.
  FillRoundedRect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, color, color);
}

}  // namespace sdl
