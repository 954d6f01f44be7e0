// The UI's pictures as textures: a sprite name resolves to
// Resources/<name>.png or .svg. PNGs are loaded once; SVGs are rasterised
// at the size they are drawn so they stay crisp, one texture per size in
// use. A tint is baked into a texture of its own, so drawing needs no
// colour modulation (slow in the software renderer). Textures not drawn
// for a while are dropped.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace sdl {

class PictureCache {
 public:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
    float naturalWidth = 0, naturalHeight = 0;
    bool opaque = false;            // no transparent pixel: may be copied without blending
    SDL_Surface* pixels = nullptr;  // the texture's pixels, when the cache keeps them
  };

  // With `keepPixels` each texture keeps its pixels too, for a painter that
  // blends them itself (see Blend.h).
  explicit PictureCache(SDL_Renderer* renderer, bool keepPixels = false)
      : renderer_(renderer), keepPixels_(keepPixels) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The sprite's natural size (pixels of the file); nullopt when there is no such picture.
  std::optional<SDL_FPoint> NaturalSize(const std::string& sprite);
  // Whether the sprite is drawn anew for every size (an SVG), so that it
  // is always copied at its own size, never stretched.
  bool IsVector(const std::string& sprite) { return Find(sprite).svg; }
  // A texture for drawing the sprite `width` x `height` pixels large with
  // its colours multiplied by `tint` (alpha ignored); null when there is no
  // such picture (warned once per name).
  const Picture* Get(const std::string& sprite, int width, int height, SDL_Color tint = {255, 255, 255, 255});

  void BeginFrame(uint64_t frame) { frame_ = frame; }
  void Sweep(uint64_t keepFrames);
  size_t CachedTextures() const { return textures_.size(); }

 private:
  struct Source {
    std::string path;  // empty: no picture
    bool svg = false;
    float width = 0, height = 0;
  };
  struct Entry {
    Picture picture;
    uint64_t lastUsed = 0;
  };

  const Source& Find(const std::string& sprite);

  SDL_Renderer* renderer_;
  bool keepPixels_ = false;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<std::string, Entry> textures_;
  uint64_t frame_ = 0;
};

}  // namespace sdl
