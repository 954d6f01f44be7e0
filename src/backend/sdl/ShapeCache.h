// The design system's panels (gradient fill, inner outline, soft shadow,
// rounded corners) rasterised once into a texture per distinct look and
// size, so a frame only copies them: SDL's software renderer fills
// triangles and blends per vertex colour slowly, an unscaled copy is a
// plain blit. Coverage comes from the exact distance to the rounded
// outline. Textures not drawn for a while are dropped, and the oldest go
// early when the cache outgrows its memory budget.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sdl {

class ShapeCache {
 public:
  // A panel of whole pixels; lengths are in pixels and kept to an eighth
  // of one. A colour with alpha 0 leaves its layer out.
  struct Style {
    int width = 0, height = 0;
    float radius = 0;
    SDL_Color top{}, bottom{};  // vertical gradient of the fill
    float outlineWidth = 0;     // drawn inside the edge; under a pixel is a fainter hairline
    SDL_Color outline{};
    float shadowBlur = 0;
    SDL_FPoint shadowOffset{};  // from the panel, screen y down
    SDL_Color shadow{};
  };
  struct Shape {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
    int left = 0, top = 0;      // where the panel's top-left corner lies in the texture
    bool opaque = false;        // every pixel covered: may be copied without blending
    // The texture in pieces (texture pixels): the solid inside of the panel
    // and the rest, which must be blended. A one-colour inside is filled
    // instead of copied.
    std::vector<SDL_Rect> inside, blended;
    bool flat = false;
    SDL_Color flatColour{};
    // The texture's pixels, kept for a painter that blends them itself
    // (see Blend.h); null unless the cache keeps pixels.
    SDL_Surface* pixels = nullptr;
    // A see-through panel of one colour inside (blended whole above): that
    // inside, the rest around it and the inside's colour, for a painter
    // that blends a colour the way it blends a texture (Blend.h).
    std::vector<SDL_Rect> glassInside, glassRest;
    SDL_Color glassColour{};
  };

  static constexpr size_t defaultBudget = size_t{64} << 20;

  // With `keepPixels` every shape keeps its pixels beside its texture (and
  // counts them against the budget).
  explicit ShapeCache(SDL_Renderer* renderer, size_t budgetBytes = defaultBudget, bool keepPixels = false)
      : renderer_(renderer), budget_(budgetBytes), keepPixels_(keepPixels) {}
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The panel's texture, made on first use; null when it has nothing to
  // draw or the renderer can't hold it.
  const Shape* Get(const Style& style);

  void BeginFrame(uint64_t frame) { frame_ = frame; }
  // Drops the textures not drawn in the last `keepFrames` frames.
  void Sweep(uint64_t keepFrames);
  size_t CachedTextures() const { return entries_.size(); }
  size_t CachedBytes() const { return bytes_; }

  // The panel as straight-alpha ARGB8888 pixels, `left`/`top` set to the
  // panel's corner in it (shadows reach past the panel); null if empty.
  static SDL_Surface* Rasterise(const Style& style, int& left, int& top);
  // The style as the cache keys it: lengths clamped and rounded, unused layers cleared.
  static Style Normalised(const Style& style);

 private:
  using Key = std::array<int32_t, 11>;
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    Shape shape;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };

  static Key KeyOf(const Style& normalised);
  static void Split(SDL_Surface* surface, const Style& normalised, Shape& shape);
  // Drops the least recently drawn textures, except this frame's, until the cache fits its budget.
  void Trim();

  SDL_Renderer* renderer_;
  size_t budget_;
  bool keepPixels_ = false;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
  int maxSide_ = 0;  // the renderer's largest texture, asked on first use
};

}  // namespace sdl
