// Draws the design system's plain shapes with an SDL_Renderer: rounded
// rectangles with anti-aliased edges, vertical gradients, inner outlines,
// soft blurred shadows and discs. Everything is triangles with a one pixel
// fading rim, so it stays crisp at any size and needs no textures: used for
// particles and panels too large for ShapeCache's textures.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl {

class ShapePainter {
 public:
  explicit ShapePainter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Rectangles are in pixels (origin top-left); `top` and `bottom` make a
  // vertical gradient (pass the same colour for a flat fill).
  void FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color top, SDL_Color bottom);
  // A border of `width` pixels drawn inside the edge.
  void StrokeRoundedRect(const SDL_FRect& rect, float radius, float width, SDL_Color color);
  // The shape blurred by `blur` pixels (a Gaussian falloff across the edge).
  void Shadow(const SDL_FRect& rect, float radius, float blur, SDL_Color color);
  void FillCircle(SDL_FPoint centre, float radius, SDL_Color color);

 private:
  struct Shape {
    SDL_FRect rect;
    float radius;
    int segments;  // per corner, equal for every offset so bands line up
    SDL_Color top, bottom;
  };

  // The outline of the shape grown by `offset` pixels (negative shrinks).
  void Path(const Shape& shape, float offset, std::vector<SDL_FPoint>& out) const;
  SDL_Color ColourAt(const Shape& shape, float y, float alpha) const;
  void Fan(const Shape& shape, float offset, float alpha);
  // The ring between two offsets, alpha fading from a0 to a1.
  void Band(const Shape& shape, float offset0, float alpha0, float offset1, float alpha1);
  void Flush();
  static int SegmentsFor(float radius);

  SDL_Renderer* renderer_;
  std::vector<SDL_FPoint> inner_, outer_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace sdl
