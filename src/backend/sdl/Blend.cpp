/*
 * Lays ARGB8888 pixels over others in integer arithmetic, a row at a time. BlendOver and
 * BlendColour first clip to what lands on the target, then hand each row to BlendRow or
 * BlendColourRow, which take eight pixels per turn where the compiler has vector types and finish
 * the rest singly. BlendColour settles alpha 0 and 255 itself, because its row routine has no case
 * for them. BlendsAsSdl runs both entry points against SDL's own blit once and keeps the verdict.
 */
#include "backend/sdl/Blend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sdl {

uint32_t BlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  // Both shortcuts change the result: dividing by 256 instead of 255 loses a little, so at alpha 0
  // a target channel of 200 would come out as 200 * 255 >> 8 = 199.
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t keep = 255 - a;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Alpha is weighted by 255, not by itself. Source alpha 128 over an opaque target gives 127 +
    // 126 = 253, so the target ends slightly below opaque.
    const uint32_t weight = shift == 24 ? 255 : a;
    const uint32_t v = ((((s >> shift) & 0xFF) * weight) >> 8) + ((((d >> shift) & 0xFF) * keep) >> 8);
    out |= std::min<uint32_t>(v, 255) << shift;
  }
  return out;
}

namespace {

// The same arithmetic eight pixels at a time in 16-bit lanes: red and blue
// share a 32-bit lane's halves as do green and alpha, each product stays
// under 2^16, and no channel's sum passes 254, so nothing saturates.
#if defined(__GNUC__)
#define QUILL_VECTOR_BLEND 1
using Pixels8 = uint32_t __attribute__((vector_size(32)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));
#endif

#if defined(QUILL_VECTOR_BLEND) && defined(__x86_64__) && !defined(__clang__)
// GCC builds the function twice, for AVX2 and for plain x86-64, and the right one is picked at run
// time for the processor.
__attribute__((target_clones("avx2", "default")))
#endif
void BlendRow(const uint32_t* __restrict in, uint32_t* __restrict out, int count) {
  int i = 0;
#if defined(QUILL_VECTOR_BLEND)
  for (; i + 8 <= count; i += 8) {
    Pixels8 s, d;
    // Copied through memcpy because a clipped row can start at any pixel, not just on a 32-byte
    // boundary.
    std::memcpy(&s, in + i, sizeof s);
    const Pixels8 a = s >> 24;
    std::memcpy(&d, out + i, sizeof d);
    const Pixels8 keep = 255 - a;
    // Alpha is repeated in both halves of the 32-bit lane, so one multiply weighs red and blue
    // together.
    const Lanes16 toSource = reinterpret_cast<Lanes16>(a | a << 16);
    // The low half weighs green by alpha, the high half weighs alpha by 255.
    const Lanes16 toSourceAlpha = reinterpret_cast<Lanes16>(a | 0xFF0000u);
    const Lanes16 toTarget = reinterpret_cast<Lanes16>(keep | keep << 16);
    // The shift works within each 16-bit lane, so red's low bits cannot slip into blue.
    const Lanes16 rb = ((reinterpret_cast<Lanes16>(s & 0xFF00FFu) * toSource) >> 8) +
                       ((reinterpret_cast<Lanes16>(d & 0xFF00FFu) * toTarget) >> 8);
    const Lanes16 ga = ((reinterpret_cast<Lanes16>((s >> 8) & 0xFF00FFu) * toSourceAlpha) >> 8) +
                       ((reinterpret_cast<Lanes16>((d >> 8) & 0xFF00FFu) * toTarget) >> 8);
    Pixels8 blended = reinterpret_cast<Pixels8>(rb) | reinterpret_cast<Pixels8>(ga) << 8;
    // A vector comparison yields all ones or all zeros per pixel, which serves as a mask to pick
    // the untouched target or source pixel without branching.
    const Pixels8 transparent = reinterpret_cast<Pixels8>(a == 0), opaque = reinterpret_cast<Pixels8>(a == 255);
    blended = (blended & ~transparent) | (d & transparent);
    blended = (blended & ~opaque) | (s & opaque);
    std::memcpy(out + i, &blended, sizeof blended);
  }
#endif
  // Takes the last count % 8 pixels, or the whole row when there are no vector types.
  for (; i < count; ++i) out[i] = BlendPixel(in[i], out[i]);
}

#if defined(QUILL_VECTOR_BLEND) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void BlendColourRow(uint32_t* __restrict out, int count, uint32_t rb, uint32_t ga, uint32_t keep) {
  int i = 0;
#if defined(QUILL_VECTOR_BLEND)
  // Adding a scalar to a zero vector copies it into all eight lanes.
  const Lanes16 toTarget = reinterpret_cast<Lanes16>(Pixels8{} + (keep | keep << 16));
  const Lanes16 sourceRb = reinterpret_cast<Lanes16>(Pixels8{} + rb),
                sourceGa = reinterpret_cast<Lanes16>(Pixels8{} + ga);
  for (; i + 8 <= count; i += 8) {
    Pixels8 d;
    std::memcpy(&d, out + i, sizeof d);
    const Lanes16 outRb = sourceRb + ((reinterpret_cast<Lanes16>(d & 0xFF00FFu) * toTarget) >> 8);
    const Lanes16 outGa = sourceGa + ((reinterpret_cast<Lanes16>((d >> 8) & 0xFF00FFu) * toTarget) >> 8);
    const Pixels8 blended = reinterpret_cast<Pixels8>(outRb) | reinterpret_cast<Pixels8>(outGa) << 8;
    std::memcpy(out + i, &blended, sizeof blended);
  }
#endif
  // Two channels share one 32-bit product here. The lower one stays under 2^16 and cannot carry
  // into the upper; the mask then removes the upper one's fraction bits, which the shift drops
  // between them.
  for (; i < count; ++i) {
    const uint32_t d = out[i];
    const uint32_t drb = (((d & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
    const uint32_t dga = (((d >> 8) & 0xFF00FFu) * keep >> 8) & 0xFF00FFu;
    out[i] = (rb + drb) | (ga + dga) << 8;
  }
}

}  // namespace

// The static initialiser makes the comparison run on the first call only. If a surface can't be
// created the answer is false.
bool BlendsAsSdl() {
  static const bool same = [] {
    // The width gives every source alpha from 0 to 255 its own column, tried over eight target
    // rows.
    constexpr int kWidth = 256, kHeight = 8;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* byBlend = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    bool equal = source && bySdl && byBlend && flat;
    // Every source alpha over targets of many colours and alphas (a fixed, scrambled pattern).
    uint32_t state = 0x9E3779B9u;
    auto next = [&state] {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      return state;
    };
    // Both surfaces get the same pixels, so a later difference can only come from the blending.
    auto fill = [&](SDL_Surface* a, SDL_Surface* b) {
      for (int i = 0; i < kWidth * kHeight; ++i)
        static_cast<uint32_t*>(a->pixels)[i] = static_cast<uint32_t*>(b->pixels)[i] = next();
    };
    if (equal) {
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          static_cast<uint32_t*>(source->pixels)[y * kWidth + x] = static_cast<uint32_t>(x) << 24 | (next() & 0xFFFFFF);
      fill(bySdl, byBlend);
      SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(source, nullptr, bySdl, nullptr);
      BlendOver(source, {0, 0, kWidth, kHeight}, byBlend, 0, 0, {0, 0, kWidth, kHeight});
      equal =
          std::equal(static_cast<uint32_t*>(bySdl->pixels), static_cast<uint32_t*>(bySdl->pixels) + kWidth * kHeight,
                     static_cast<uint32_t*>(byBlend->pixels));
      // None of these alphas (140, 15, 240, 1) is 0 or 255, so each colour goes through
      // BlendColourRow.
      for (uint32_t colour : {0x8CFFFFFFu, 0x0F102030u, 0xF0FFEEDDu, 0x01FFFFFFu}) {
        fill(bySdl, byBlend);
        SDL_FillRect(flat, nullptr, colour);
        SDL_SetSurfaceBlendMode(flat, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(flat, nullptr, bySdl, nullptr);
        BlendColour(colour, byBlend, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
        equal = equal && std::equal(static_cast<uint32_t*>(bySdl->pixels),
                                    static_cast<uint32_t*>(bySdl->pixels) + kWidth * kHeight,
                                    static_cast<uint32_t*>(byBlend->pixels));
      }
    }
    // SDL_FreeSurface ignores null, so this also cleans up after a partly failed creation.
    for (SDL_Surface* s : {source, bySdl, byBlend, flat}) SDL_FreeSurface(s);
    return equal;
  }();
  return same;
}

void BlendColour(uint32_t colour, SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip) {
  if (!target) return;
  SDL_Rect bounds{0, 0, target->w, target->h}, inside{}, area{};
  if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&rect, &inside, &area)) return;
  const uint32_t a = colour >> 24, keep = 255 - a;
  if (a == 0) return;
  // The source's share of each channel is the same everywhere.
  const uint32_t rb = ((((colour & 0xFF00FFu) * a) >> 8) & 0xFF00FFu);
  // Green sits in the low half and alpha in the high half. For 0x8CFFFFFF, a is 140 and each share
  // is 140 * 255 >> 8 = 139, so rb and ga are both 0x008B008B.
  const uint32_t ga = ((((colour >> 8) & 0xFFu) * a) >> 8) | ((a * 255) >> 8) << 16;
  for (int row = 0; row < area.h; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                            static_cast<ptrdiff_t>(area.y + row) * target->pitch) +
                area.x;
    // The formula would turn an opaque 255 into 254, so the colour is written as it is.
    if (a == 255) {
      std::fill(out, out + area.w, colour);
      continue;
    }
    BlendColourRow(out, area.w, rb, ga, keep);
  }
}

// Source and target pixels must not overlap, as BlendRow declares its pointers __restrict.
void BlendOver(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, int x, int y,
               const SDL_Rect& clip) {
  if (!source || !target) return;
  // The part of the source that lands inside the clip and the target.
  SDL_Rect part = from;
  SDL_Rect whole{0, 0, source->w, source->h};
  if (!SDL_IntersectRect(&part, &whole, &part)) return;
  // Trimming the source's left or top edge moves the landing point equally: with from.x = -3 and x
  // = 10, part.x is 0 and x becomes 13.
  x += part.x - from.x;
  y += part.y - from.y;
  SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect inside{};
  if (!SDL_IntersectRect(&clip, &bounds, &inside)) return;
  const int x0 = std::max(x, inside.x), y0 = std::max(y, inside.y);
  const int x1 = std::min(x + part.w, inside.x + inside.w), y1 = std::min(y + part.h, inside.y + inside.h);
  if (x0 >= x1 || y0 >= y1) return;
  // Skips the source pixels that clipping cut off: with x = -5 and a clip starting at 0, reading
  // begins 5 pixels into the part.
  const int sx = part.x + (x0 - x), sy = part.y + (y0 - y);
  for (int row = 0; row < y1 - y0; ++row) {
    // The pitch counts bytes and may include padding, so the row is found in bytes before the
    // pointer is cast to pixels.
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) +
                                                       static_cast<ptrdiff_t>(sy + row) * source->pitch) +
                     sx;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                            static_cast<ptrdiff_t>(y0 + row) * target->pitch) +
                x0;
    BlendRow(in, out, x1 - x0);
  }
}

}  // namespace sdl
