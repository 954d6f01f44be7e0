// SDL's software alpha blend, bit for bit, done faster: a straight-alpha
// ARGB8888 picture laid over an ARGB8888 target, as SDL_BlitSurface with
// SDL_BLENDMODE_BLEND and no colour or alpha modulation does it (SDL 2's
// x86-64 blitter): each colour (s * a >> 8) + (d * (255 - a) >> 8), the
// alpha (s * 255 >> 8) + (d * (255 - a) >> 8), a fully transparent pixel
// leaving the target and an opaque one replacing it. SDL does this a pixel
// at a time; here four go at once, so the software painter blends its
// shadows, see-through panels, texts and icons in a fraction of the time
// with the same picture.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl {

// Whether this SDL blends exactly so (checked once, against SDL's own blit
// of every source alpha over varied targets): SDL picks its blitter by
// platform (the browser build's is plain C with other rounding), and a
// painter blends by itself only where the picture stays the same.
bool BlendsAsSdl();

// The pixel SDL's blend gives for `source` over `target`.
uint32_t BlendPixel(uint32_t source, uint32_t target);

// Blends the `from` part of `source` onto `target` with its top-left corner
// at (x, y), touching only pixels inside `clip` (and the target). Both
// surfaces are ARGB8888 and must not be locked-only (RLE) surfaces.
void BlendOver(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, int x, int y,
               const SDL_Rect& clip);
// The same for a rectangle of one colour (ARGB8888, straight alpha): what
// BlendOver gives for a source whose every pixel is `colour`.
void BlendColour(uint32_t colour, SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip);

}  // namespace sdl
