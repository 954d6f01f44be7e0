/*
 * Turns a panel's style into a texture once and hands the same one out while it stays in use. Get
 * normalises the style, packs it into a key and looks it up; on a miss Rasterise paints the pixels
 * in memory, Split cuts them into solid and blended rectangles, and the result is uploaded. The
 * entry map, the byte count and the frame number tie the methods together: Get adds an entry's
 * bytes, Trim and Sweep subtract what they free, and both judge age by the number BeginFrame sets,
 * so it has to move on with the frames.
 */
#include "backend/sdl/ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sdl {
namespace {

// Lengths are kept to an eighth of a pixel: finer steps look the same and
// would only multiply the textures.
constexpr float kSteps = 8;
constexpr int kShadowBands = 8;

// With eight steps to the pixel, 10.3 becomes 82.4, then 82, so 10.25. Steps gives that 82 as a
// whole number, which lets keys compare lengths exactly.
float Quantised(float v) { return std::round(v * kSteps) / kSteps; }
int32_t Steps(float v) { return static_cast<int32_t>(std::lround(v * kSteps)); }

// Widened to unsigned before shifting, since a red of 128 or more would overflow a signed int. The
// red-first order serves keys and differs from the alpha-first pixels.
int32_t Packed(SDL_Color c) {
  return static_cast<int32_t>((static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
                              (static_cast<uint32_t>(c.b) << 8) | c.a);
}

// Signed distance from a point to the outline of a w x h rectangle at the
// origin with corners rounded by r: negative inside. Its level sets are the
// outline grown (rounder) or shrunk (sharper past the radius).
float Distance(float x, float y, float w, float h, float r) {
  // Symmetry folds the point into one quarter of the panel. For a 10 x 10 panel with r = 2, the
  // middle of the top edge (5, 0) gives qx = -3, qy = 2 and so 2 + 0 - 2 = 0, on the outline; the
  // centre gives -3 twice and 0 - 3 - 2 = -5.
  const float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// An edge fades over one pixel centred on the true outline.
float Edge(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Blurred-edge coverage (the Gaussian's tail, sigma = blur / 2) sampled at
// band edges across [-blur, blur] and fading to nothing at the outer one.
class ShadowFalloff {
 public:
  // A blur of 8 makes sigma 4 and bands 2 pixels wide, with about 0.977 at d = -8 and 0.5 on the
  // outline. A blur of 0 divides by zero here, so the table means nothing then and operator() must
  // test the blur before reading it.
  explicit ShadowFalloff(float blur) : blur_(blur), step_(2 * blur / kShadowBands) {
    const float sigma = blur / 2;
    for (int i = 0; i < kShadowBands; ++i) {
      const float d = -blur + step_ * static_cast<float>(i);
      edges_[i] = 0.5f * std::erfc(d / (sigma * std::numbers::sqrt2_v<float>));
    }
    // The true tail is still about 0.023 here and would end the shadow in a faint step.
    edges_[kShadowBands] = 0;
  }
  float operator()(float d) const {
    if (blur_ < 1) return Edge(d);  // too little to blur: a plain shape
    // With a blur of 8, d = 3 gives u = 5.5, halfway between entries 5 and 6. The two checks below
    // keep i and i + 1 inside the table.
    const float u = (d + blur_) / step_;
    if (u <= 0) return edges_[0];
    if (u >= kShadowBands) return 0;
    const int i = static_cast<int>(u);
    const float f = u - static_cast<float>(i);
    return edges_[i] + (edges_[i + 1] - edges_[i]) * f;
  }
  float Reach() const { return blur_ < 1 ? 0.5f : blur_; }

 private:
  float blur_, step_;
  float edges_[kShadowBands + 1] = {};
};

}  // namespace

// The renderer is borrowed and must outlive the cache: SDL_DestroyRenderer frees its textures too,
// which would leave these pointers dangling.
ShapeCache::~ShapeCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.shape.texture) SDL_DestroyTexture(entry.shape.texture);
    SDL_FreeSurface(entry.shape.pixels);
  }
}

ShapeCache::Style ShapeCache::Normalised(const Style& style) {
  Style s = style;
  // Half the shorter side is a multiple of a half, so rounding to eighths can't push the radius or
  // outline back over it.
  const float half = static_cast<float>(std::max(0, std::min(s.width, s.height))) / 2;
  s.radius = Quantised(std::clamp(s.radius, 0.0f, half));
  // Cleared only when both ends are transparent: with one end visible, the other's colour still
  // shows through the gradient.
  if (s.top.a == 0 && s.bottom.a == 0) s.top = s.bottom = {};
  s.outlineWidth = Quantised(std::min(s.outlineWidth, half));
  if (s.outlineWidth <= 0 || s.outline.a == 0) {
    s.outlineWidth = 0;
    s.outline = {};
  }
  if (s.shadow.a == 0) {
    s.shadowBlur = 0;
    s.shadowOffset = {};
    s.shadow = {};
  } else {
    s.shadowBlur = Quantised(std::max(0.0f, s.shadowBlur));
    s.shadowOffset = {Quantised(s.shadowOffset.x), Quantised(s.shadowOffset.y)};
  }
  return s;
}

// Expects a normalised style; otherwise looks that draw the same would get separate textures.
ShapeCache::Key ShapeCache::KeyOf(const Style& s) {
  return {s.width,
          s.height,
          Steps(s.radius),
          Packed(s.top),
          Packed(s.bottom),
          Steps(s.outlineWidth),
          Packed(s.outline),
          Steps(s.shadowBlur),
          Steps(s.shadowOffset.x),
          Steps(s.shadowOffset.y),
          Packed(s.shadow)};
}

size_t ShapeCache::KeyHash::operator()(const Key& key) const {
  uint64_t h = 1469598103934665603ull;
  // Going through uint32_t stops a negative shadow offset from setting the upper 32 bits. A
  // collision costs only time, since the map compares whole keys.
  for (int32_t v : key) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
  return static_cast<size_t>(h);
}

SDL_Surface* ShapeCache::Rasterise(const Style& style, int& left, int& top) {
  // Callers may pass a raw style. Normalising one a second time, as happens through Get, changes
  // nothing.
  const Style s = Normalised(style);
  const bool fill = s.top.a > 0 || s.bottom.a > 0, outline = s.outlineWidth > 0, shadow = s.shadow.a > 0;
  if (s.width <= 0 || s.height <= 0 || (!fill && !outline && !shadow)) return nullptr;
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);

  const ShadowFalloff falloff(s.shadowBlur);
  // Starts from the panel and only grows, so a shadow thrown far to one side still leaves the
  // whole panel in the texture. A 300 pixel wide panel with blur 12 and no sideways offset spans
  // -12 to 312, so left becomes 12.
  int x0 = 0, y0 = 0, x1 = s.width, y1 = s.height;
  if (shadow) {
    const float reach = falloff.Reach();
    x0 = std::min(x0, static_cast<int>(std::floor(s.shadowOffset.x - reach)));
    y0 = std::min(y0, static_cast<int>(std::floor(s.shadowOffset.y - reach)));
    x1 = std::max(x1, static_cast<int>(std::ceil(s.shadowOffset.x + w + reach)));
    y1 = std::max(y1, static_cast<int>(std::ceil(s.shadowOffset.y + h + reach)));
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  left = -x0;
  top = -y0;

  // Hairlines are drawn one pixel wide and fainter.
  float outlineWidth = s.outlineWidth, outlineAlpha = static_cast<float>(s.outline.a) / 255;
  // A width of 0.25 becomes one pixel at a quarter of the alpha.
  if (outline && outlineWidth < 1) {
    outlineAlpha *= outlineWidth;
    outlineWidth = 1;
  }
  const float shadowAlpha = static_cast<float>(s.shadow.a) / 255;

  SDL_LockSurface(surface);
  for (int row = 0; row < surface->h; ++row) {
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch);
    // Sampled at pixel centres: the first pixel inside a straight edge has d = -0.5 and full
    // coverage, the first outside has 0.5 and none, so straight sides stay sharp.
    const float y = static_cast<float>(row + y0) + 0.5f;
    const float t = std::clamp(y / h, 0.0f, 1.0f);
    auto mix = [t](Uint8 a, Uint8 b) { return static_cast<float>(a) + (static_cast<float>(b) - a) * t; };
    const float fr = mix(s.top.r, s.bottom.r), fg = mix(s.top.g, s.bottom.g), fb = mix(s.top.b, s.bottom.b);
    const float fa = mix(s.top.a, s.bottom.a) / 255;
    for (int col = 0; col < surface->w; ++col) {
      const float x = static_cast<float>(col + x0) + 0.5f;
      // Premultiplied, each layer over the ones below.
      float r = 0, g = 0, b = 0, a = 0;
      auto over = [&](float cr, float cg, float cb, float alpha) {
        if (alpha <= 0) return;
        r = cr * alpha + r * (1 - alpha);
        g = cg * alpha + g * (1 - alpha);
        b = cb * alpha + b * (1 - alpha);
        a = alpha + a * (1 - alpha);
      };
      if (shadow) {
        const float d = Distance(x - s.shadowOffset.x, y - s.shadowOffset.y, w, h, s.radius);
        over(s.shadow.r, s.shadow.g, s.shadow.b, shadowAlpha * falloff(d));
      }
      if (fill || outline) {
        const float d = Distance(x, y, w, h, s.radius);
        const float inside = Edge(d);
        if (fill) over(fr, fg, fb, fa * inside);
        // The clamp cuts the inner side of the ring: with width 2 it is 1 at d = -1, 0.5 at d = -2
        // and 0 from d = -2.5 inwards.
        if (outline)
          over(s.outline.r, s.outline.g, s.outline.b,
               outlineAlpha * inside * std::clamp(d + outlineWidth + 0.5f, 0.0f, 1.0f));
      }
      Uint32 pixel = 0;
      // Back to straight alpha, as SDL's blend mode expects; the test avoids dividing by zero.
      if (a > 0) {
        auto byte = [](float v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
        pixel = byte(a * 255) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
      }
      out[col] = pixel;
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

namespace {

// Whether every pixel of the rectangle is opaque, and whether all are `first`.
struct Scan {
  bool solid = true, uniform = true;
};

Scan ScanRect(const SDL_Surface* surface, const SDL_Rect& r, Uint32 first) {
  Scan scan;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = r.x; x < r.x + r.w; ++x) {
      scan.solid &= (row[x] >> 24) == 0xFF;
      scan.uniform &= row[x] == first;
    }
  }
  return scan;
}

// The 0 is a dummy, as the uniform result is not read.
bool Solid(const SDL_Surface* surface, const SDL_Rect& r) { return ScanRect(surface, r, 0).solid; }

}  // namespace

void ShapeCache::Split(SDL_Surface* surface, const Style& s, Shape& shape) {
  const int tw = surface->w, th = surface->h;
  const SDL_Rect whole{0, 0, tw, th};
  shape.inside.clear();
  shape.blended.clear();
  shape.glassInside.clear();
  shape.glassRest.clear();
  shape.flat = false;
  shape.opaque = Solid(surface, whole);
  if (shape.opaque) {
    shape.inside.push_back(whole);
    return;
  }
  // The panel less its corner squares (a band across the middle and a
  // strip above and below it) when that is solid. Only worth it for large
  // panels.
  const int l = shape.left, t = shape.top, w = s.width, h = s.height;
  const int r = static_cast<int>(std::ceil(s.radius));
  constexpr int kWorthIt = 64 * 64;
  // Past this test the middle band has a positive width and height.
  if (2 * r >= w || 2 * r >= h || w * h < kWorthIt) {
    shape.blended.push_back(whole);
    return;
  }
  // With left 12, top 8, a 200 x 100 panel and r = 12, these are {24, 8, 176, 12}, {12, 20, 200,
  // 76} and {24, 96, 176, 12}.
  const SDL_Rect inside[] = {{l + r, t, w - 2 * r, r}, {l, t + r, w, h - 2 * r}, {l + r, t + h - r, w - 2 * r, r}};
  // The sample sits on the panel's left edge, so a differing outline makes the inside non-uniform.
  const Uint32 first =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + (t + r) * surface->pitch)[l];
  bool solid = true, uniform = true;
  for (const SDL_Rect& part : inside) {
    const Scan scan = ScanRect(surface, part, first);
    solid &= scan.solid;
    uniform &= scan.uniform;
  }
  const SDL_Color colour{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8), static_cast<Uint8>(first),
                         static_cast<Uint8>(first >> 24)};
  // Together with the inside these tile the texture without overlap; a pixel blended twice would
  // come out too strong.
  const SDL_Rect blended[] = {
      {0, 0, tw, t},                          // above
      {0, t + h, tw, th - t - h},             // below
      {0, t, l + r, r},                       // beside the top corners
      {l + w - r, t, tw - (l + w - r), r},    //
      {0, t + r, l, h - 2 * r},               // beside the middle
      {l + w, t + r, tw - l - w, h - 2 * r},  //
      {0, t + h - r, l + r, r},               // beside the bottom corners
      {l + w - r, t + h - r, tw - (l + w - r), r},
  };
  // See-through insides stay blended: SDL blends fills and copies with
  // different rounding, which would show the seams.
  if (!solid) {
    shape.blended.push_back(whole);
    if (uniform) {
      shape.glassColour = colour;
      for (const SDL_Rect& part : inside)
        if (part.w > 0 && part.h > 0) shape.glassInside.push_back(part);
      for (const SDL_Rect& part : blended)
        if (part.w > 0 && part.h > 0) shape.glassRest.push_back(part);
    }
    return;
  }
  if (uniform) {
    shape.flat = true;
    shape.flatColour = colour;
  }
  for (const SDL_Rect& part : inside)
    if (part.w > 0 && part.h > 0) shape.inside.push_back(part);
  for (const SDL_Rect& part : blended)
    if (part.w > 0 && part.h > 0) shape.blended.push_back(part);
}

// The result points into the map and holds until Trim or Sweep erases its entry. Trim spares
// shapes fetched in the current frame.
const ShapeCache::Shape* ShapeCache::Get(const Style& style) {
  const Style s = Normalised(style);
  if (s.width <= 0 || s.height <= 0) return nullptr;
  const Key key = KeyOf(s);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // A reported limit of 0 counts as 16384, and a failed query falls back to 4096.
    if (maxSide_ == 0) {
      SDL_RendererInfo info{};
      if (SDL_GetRendererInfo(renderer_, &info) == 0)
        maxSide_ = std::min(info.max_texture_width > 0 ? info.max_texture_width : 16384,
                            info.max_texture_height > 0 ? info.max_texture_height : 16384);
      if (maxSide_ <= 0) maxSide_ = 4096;
    }
    Entry entry;
    int left = 0, top = 0;
    // Panels too large for a texture are left to the caller.
    const int reach =
        static_cast<int>(std::ceil(s.shadowBlur + std::max(std::fabs(s.shadowOffset.x), std::fabs(s.shadowOffset.y)))) +
        2;
    SDL_Surface* surface =
        s.width + 2 * reach <= maxSide_ && s.height + 2 * reach <= maxSide_ ? Rasterise(s, left, top) : nullptr;
    if (surface) {
      entry.shape.left = left;
      entry.shape.top = top;
      Split(surface, s, entry.shape);
      entry.shape.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      if (entry.shape.texture) {
        SDL_SetTextureBlendMode(entry.shape.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.shape.texture, SDL_ScaleModeLinear);
        entry.shape.width = surface->w;
        entry.shape.height = surface->h;
        entry.bytes = static_cast<size_t>(surface->w) * surface->h * 4;
        if (keepPixels_) {
          // The entry now owns the surface; clearing the local pointer makes the free below do
          // nothing.
          entry.shape.pixels = surface;
          entry.bytes *= 2;
          surface = nullptr;
        }
      }
      SDL_FreeSurface(surface);
    }
    bytes_ += entry.bytes;
    // Failures are stored too, with zero bytes, so a look that can't be made isn't rasterised
    // again on each call.
    it = entries_.emplace(key, entry).first;
    // Must come before Trim, which could otherwise erase the new entry and leave the iterator
    // dangling.
    it->second.lastUsed = frame_;
    if (bytes_ > budget_) Trim();
  }
  it->second.lastUsed = frame_;
  return it->second.shape.texture ? &it->second.shape : nullptr;
}

// The cache may stay over budget when this frame alone needs more. Entries without bytes are
// skipped, so those collected have a texture.
void ShapeCache::Trim() {
  std::vector<std::pair<uint64_t, Key>> old;
  for (const auto& [key, entry] : entries_)
    if (entry.lastUsed < frame_ && entry.bytes > 0) old.emplace_back(entry.lastUsed, key);
  std::sort(old.begin(), old.end());
  for (const auto& [lastUsed, key] : old) {
    if (bytes_ <= budget_) break;
    auto it = entries_.find(key);
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.shape.texture);
    SDL_FreeSurface(it->second.shape.pixels);
    entries_.erase(it);
  }
}

void ShapeCache::Sweep(uint64_t keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With keepFrames 60, a shape last drawn in frame 100 survives frame 160 and goes in 161.
    // Adding, rather than subtracting from the frame number, avoids unsigned wrap-around in the
    // first frames.
    if (it->second.lastUsed + keepFrames < frame_) {
      if (it->second.shape.texture) SDL_DestroyTexture(it->second.shape.texture);
      SDL_FreeSurface(it->second.shape.pixels);
      bytes_ -= it->second.bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
