// Paints the engine's UI with an SDL_Renderer, in the draw order the event
// system hit-tests in (UI::VisitDrawOrder: canvases by sortingOrder, each
// tree depth first, parents under children). Images are plain rounded panels
// (shadow, gradient, outline, fill) or pictures; texts go through
// TextPainter; scroll view viewports clip their content; live particles
// are drawn as discs. Panels, pictures and texts are cached textures copied
// at their own size on whole pixels with their colours baked in, which is
// what SDL's software renderer copies fastest; only fades modulate alpha. Sizes in reference pixels are multiplied by
// the canvas scale; the screen outside a pillarboxed canvas gets dark bars. The SDL window and the headless screenshots
// share this painter.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "backend/sdl/PictureCache.h"
#include "backend/sdl/ShapeCache.h"
#include "backend/sdl/ShapePainter.h"
#include "backend/sdl/TextPainter.h"
#include "engine/core/Math.h"
#include "engine/ui/UI.h"

namespace engine {
struct CanvasFit;
class Engine;
class Image;
class Object;
class ParticleEffect;
class RectTransform;
class Text;
}  // namespace engine

namespace sdl {

class UiPainter {
 public:
  // Whatever a pressed button holds (its image, pictures, labels) is
  // darkened by this factor.
  static constexpr float pressedShade = 0.85f;

  // With `target`, the surface the (software) renderer draws into, the
  // painter blends its textures onto it itself (Blend.h: SDL's blend, bit
  // for bit, several times faster) wherever SDL would blend a texture
  // unscaled and unfaded; everything else still goes through the renderer.
  // Where SDL blends otherwise (BlendsAsSdl), SDL blends everything.
  explicit UiPainter(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Clears the renderer's target and paints the engine's UI for its
  // backend's screen size.
  void Paint(engine::Engine& engine);

  // Paints only where the picture changed since this painter last painted
  // the target, which must still hold that picture; elsewhere the target
  // is left as it is. Returns false, painting nothing, when nothing changed.
  bool PaintChanges(engine::Engine& engine);
  // The target no longer holds the last picture: PaintChanges paints it
  // whole. What each object reached is still known, so the survey of that
  // whole paint takes it over as on any other frame.
  void Invalidate() { targetHolds_ = false; }

  // A fingerprint of what Paint would draw now: every value it reads from
  // the visible objects, so two equal fingerprints mean the same picture
  // and a window can skip the frame. A field that changes how an image or
  // a text looks belongs in it too.
  uint64_t Fingerprint(engine::Engine& engine);

  // Drops every cached texture (after the renderer lost its textures).
  void Forget();
  size_t CachedTextures() const;

 private:
  // One drawing object as the picture shows it: a hash of every value its
  // painting reads, and the pixels it may touch.
  struct Mark {
    const engine::Object* object = nullptr;
    uint64_t look = 0;
    SDL_Rect bounds{};
    bool whole = false;  // drawn stretched or as triangles: repainted whole or not at all
  };
  struct Picture {
    uint64_t frame = 0;       // what no object owns: sizes, the canvases' fit, the bars
    std::vector<Mark> marks;  // in draw order
  };
  // Walks what Paint draws, with the canvas fit of each node.
  void ForEachDrawn(engine::Engine& engine,
                    const std::function<void(const engine::UI::Node&, const engine::CanvasFit&)>& visit) const;
  Picture Survey(engine::Engine& engine);
  // The pixels a node's drawing may touch, and whether it is drawn stretched.
  void Reach(const engine::UI::Node& node, const engine::CanvasFit& fit, Mark& mark);
  // Paints the marks that reach the region (everything without one).
  void PaintPicture(engine::Engine& engine, const Picture& picture, const std::optional<SDL_Rect>& region);
  // The rectangles where `now` differs from `before`, at most a few.
  std::vector<SDL_Rect> Damage(const Picture& before, const Picture& now) const;

  void PaintImage(const engine::Image& image, const engine::RectTransform& rt, float canvasScale, float groupAlpha,
                  float shade);
  void PaintPlain(const engine::Image& image, const SDL_FRect& rect, engine::Vec3 scale, float canvasScale, float shade,
                  float groupAlpha);
  void PaintTriangles(const engine::Image& image, const SDL_FRect& rect, engine::Vec3 scale, float canvasScale,
                      float shade, float groupAlpha, const std::optional<SDL_Rect>& part);
  void PaintText(const engine::Text& text, const engine::RectTransform& rt, float canvasScale, float groupAlpha,
                 float shade);
  void PaintParticles(const engine::ParticleEffect& effect, const engine::CanvasFit& fit, float groupAlpha);
  // Clears the target before the first drawing, unless that drawing, opaque, covers it all.
  void Clear(const SDL_Rect* cover);
  // The clip of the object being painted (a scroll view's viewport), optionally narrowed further.
  void SetClip(const std::optional<SDL_Rect>& clip);
  // A clip narrowed to the region being painted.
  std::optional<SDL_Rect> Within(const std::optional<SDL_Rect>& clip) const;
  bool NarrowClip(const SDL_Rect& rect);
  // Blends the `from` part of `pixels` with its corner at (x, y) straight
  // onto the target, within the clip; false (nothing done) without a target.
  bool Blend(const SDL_Surface* pixels, const SDL_Rect& from, int x, int y);
  // Blends one colour over a rectangle of the target the same way (only with a target).
  void BlendFlat(SDL_Color colour, const SDL_Rect& rect);

  SDL_Renderer* renderer_;
  SDL_Surface* direct_ = nullptr;  // the renderer's target surface, blended onto directly
  ShapePainter triangles_;         // particles, and panels too large for a texture
  std::unique_ptr<ShapeCache> shapes_;
  std::unique_ptr<TextPainter> texts_;
  std::unique_ptr<PictureCache> pictures_;
  std::optional<Picture> shown_;    // what was painted last
  bool targetHolds_ = false;        // the target still holds shown_
  std::optional<SDL_Rect> region_;  // the part of the target being painted; all of it when empty
  std::optional<SDL_Rect> clip_;    // the object's own clip
  std::optional<SDL_Rect> applied_;
  int screenWidth_ = 0, screenHeight_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  bool cleared_ = false;
  SDL_Color bars_{14, 14, 20, 255};  // this frame's letterbox
  uint64_t frame_ = 0;
};

}  // namespace sdl
