#include "backend/sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

namespace sdl {

PictureCache::~PictureCache() {
  for (auto& [key, entry] : textures_)
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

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

const PictureCache::Picture* PictureCache::Get(const std::string& sprite, int width, int height) {
  const Source& source = Find(sprite);
  if (source.path.empty() || source.width <= 0 || source.height <= 0) return nullptr;
  // An SVG is rasterised (aspect kept) just large enough to cover the
  // drawn size; a PNG has one texture whatever the size.
  int rasterWidth = 0;
  if (source.svg) {
    const float scale = std::max(static_cast<float>(std::max(width, 1)) / source.width,
                                 static_cast<float>(std::max(height, 1)) / source.height);
    rasterWidth = std::clamp(static_cast<int>(std::ceil(source.width * scale)), 1, 4096);
  }
  const std::string key = source.path + '@' + std::to_string(rasterWidth);
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    Entry entry;
    SDL_Surface* surface = nullptr;
    if (source.svg) {
      if (SDL_RWops* rw = SDL_RWFromFile(source.path.c_str(), "rb")) {
        surface = IMG_LoadSizedSVG_RW(rw, rasterWidth, 0);
        SDL_RWclose(rw);
      }
    } else {
      surface = IMG_Load(source.path.c_str());
    }
    if (surface) {
      entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.picture.width = surface->w;
      entry.picture.height = surface->h;
      SDL_FreeSurface(surface);
    }
    if (entry.picture.texture) {
      SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.picture.texture, SDL_ScaleModeLinear);
    }
    entry.picture.naturalWidth = source.width;
    entry.picture.naturalHeight = source.height;
    it = textures_.emplace(key, entry).first;
  }
  it->second.lastUsed = frame_;
  return it->second.picture.texture ? &it->second.picture : nullptr;
}

void PictureCache::Sweep(uint64_t keepFrames) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastUsed + keepFrames < frame_) {
      if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
