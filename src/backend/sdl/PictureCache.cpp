/*
 * Turns sprite names into textures in two steps: Find resolves a name to a file and its natural
 * size, then Get makes or reuses a texture for that file, size and tint. Both steps remember
 * failures as well as successes. Get stamps the entry with the frame set by BeginFrame, and Sweep
 * destroys entries whose stamp is too old. The cache owns its textures and kept pixels, so it must
 * be destroyed before the renderer.
 */
#include "backend/sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

namespace sdl {
namespace {

// Multiplies an ARGB8888 surface's colours by the tint; true when it has no
// transparent pixel.
bool Prepare(SDL_Surface* surface, const SDL_Color* tint) {
  bool opaque = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 p = row[x];
      // Checked before the untinted shortcut, so opacity is known for every picture; tinting
      // leaves alpha alone.
      opaque &= (p >> 24) == 0xFF;
      if (!tint) continue;
      // Adding 127 rounds to the nearest value: 200 times 128 is 25600, plus 127 and divided by
      // 255 gives 100. A tint of 255 changes nothing.
      auto times = [](Uint32 c, Uint8 t) { return (c * t + 127) / 255; };
      row[x] = (p & 0xFF000000u) | times((p >> 16) & 0xFF, tint->r) << 16 | times((p >> 8) & 0xFF, tint->g) << 8 |
               times(p & 0xFF, tint->b);
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

PictureCache::~PictureCache() {
  for (auto& [key, entry] : textures_) {
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    SDL_FreeSurface(entry.picture.pixels);
  }
}

// The returned reference stays valid while other sprites are added, because an unordered_map
// doesn't move its elements when it grows and sources are never erased.
const PictureCache::Source& PictureCache::Find(const std::string& sprite) {
  // Keyed with the folder too: tests point the assets elsewhere.
  const std::string key = engine::FileSystem::ResourcesPath() + '\n' + sprite;
  auto it = sources_.find(key);
  if (it != sources_.end()) return it->second;
  Source source;
  if (auto path = engine::Resources::ResolvePath(sprite, {".png", ".svg"})) {
    source.path = *path;
    source.svg = source.path.size() >= 4 && source.path.compare(source.path.size() - 4, 4, ".svg") == 0;
    // The file's own size, for aspect ratios.
    if (SDL_Surface* surface = IMG_Load(source.path.c_str())) {
      source.width = static_cast<float>(surface->w);
      source.height = static_cast<float>(surface->h);
      SDL_FreeSurface(surface);
    } else {
      engine::Log::Warning("Picture '" + sprite + "' can't be read: " + IMG_GetError());
      // An empty path marks the failure for NaturalSize and Get; storing it keeps the file from
      // being tried again.
      source.path.clear();
    }
  } else {
    engine::Log::Warning("No picture named '" + sprite + "'");
  }
  return sources_.emplace(key, std::move(source)).first->second;
}

std::optional<SDL_FPoint> PictureCache::NaturalSize(const std::string& sprite) {
  const Source& source = Find(sprite);
  if (source.path.empty()) return std::nullopt;
  return SDL_FPoint{source.width, source.height};
}

const PictureCache::Picture* PictureCache::Get(const std::string& sprite, int width, int height, SDL_Color tint) {
  const Source& source = Find(sprite);
  if (source.path.empty() || source.width <= 0 || source.height <= 0) return nullptr;
  // An SVG is rasterised (aspect kept) just large enough to cover the
  // drawn size; a PNG has one texture whatever the size. An SVG drawn with
  // another aspect is stretched to the drawn size once, not every frame.
  int rasterWidth = 0;
  bool stretched = false;
  if (source.svg) {
    // The larger ratio covers both sides: a 100x50 SVG drawn at 200x200 has ratios 2 and 4, so it
    // is rasterised at 400x200 and then stretched. Drawn at 200x100 it fits exactly. A difference
    // of one pixel is put down to rounding up.
    const float scale = std::max(static_cast<float>(std::max(width, 1)) / source.width,
                                 static_cast<float>(std::max(height, 1)) / source.height);
    rasterWidth = std::clamp(static_cast<int>(std::ceil(source.width * scale)), 1, 4096);
    const float rasterHeight = std::ceil(source.height * static_cast<float>(rasterWidth) / source.width);
    stretched = width > 0 && height > 0 && width <= 4096 && height <= 4096 &&
                (rasterWidth - width > 1 || rasterHeight - static_cast<float>(height) > 1);
  }
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
  // A PNG keeps rasterWidth 0, so every drawn size shares one key per tint.
  std::string key = source.path + '@' + std::to_string(rasterWidth);
  if (stretched) key += '~' + std::to_string(width) + 'x' + std::to_string(height);
  if (tinted) key += '#' + std::to_string(tint.r << 16 | tint.g << 8 | tint.b);
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    Entry entry;
    SDL_Surface* surface = nullptr;
    if (source.svg) {
      if (SDL_RWops* rw = SDL_RWFromFile(source.path.c_str(), "rb")) {
        // Height 0 lets SDL_image derive it from the aspect. The call leaves the stream open,
        // hence the close below.
        surface = IMG_LoadSizedSVG_RW(rw, rasterWidth, 0);
        SDL_RWclose(rw);
      }
    } else {
      surface = IMG_Load(source.path.c_str());
    }
    // Prepare reads each pixel as a 32-bit ARGB value, so other formats are converted first.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      surface = argb;
    }
    if (surface && stretched) {
      SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      // Only whole pixels of the drawing: a partly covered last column or
      // row would leave a faint seam (and make an opaque picture see-through).
      const float scale = static_cast<float>(rasterWidth) / source.width;
      // Truncation drops the partial edge: a 32x20 SVG drawn at 100x50 has scale 3.125, so 62 of
      // its 62.5 rows are used.
      const SDL_Rect whole{0, 0, std::clamp(static_cast<int>(source.width * scale), 1, surface->w),
                           std::clamp(static_cast<int>(source.height * scale), 1, surface->h)};
      // If the stretch fails, the raster with its own aspect is kept and used instead.
      if (exact && SDL_SoftStretchLinear(surface, &whole, exact, nullptr) == 0) {
        SDL_FreeSurface(surface);
        surface = exact;
      } else if (exact) {
        SDL_FreeSurface(exact);
      }
    }
    if (surface) {
      entry.picture.opaque = Prepare(surface, tinted ? &tint : nullptr);
      entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.picture.width = surface->w;
      entry.picture.height = surface->h;
      if (keepPixels_ && entry.picture.texture) {
        entry.picture.pixels = surface;
        // The entry now owns the surface; clearing the pointer makes the free below do nothing.
        surface = nullptr;
      }
      SDL_FreeSurface(surface);
    }
    if (entry.picture.texture) {
      SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.picture.texture, SDL_ScaleModeLinear);
    }
    entry.picture.naturalWidth = source.width;
    entry.picture.naturalHeight = source.height;
    // Stored even without a texture, so a failed load isn't repeated on each call while the entry
    // lives.
    it = textures_.emplace(key, entry).first;
  }
  it->second.lastUsed = frame_;
  // Points into the map, so it is good only until Sweep drops the entry.
  return it->second.picture.texture ? &it->second.picture : nullptr;
}

void PictureCache::Sweep(uint64_t keepFrames) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Adding avoids the unsigned wrap that subtracting would cause in early frames. With
    // keepFrames 60, an entry last used in frame 100 survives frame 160 and goes in 161.
    if (it->second.lastUsed + keepFrames < frame_) {
      if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
      SDL_FreeSurface(it->second.picture.pixels);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
