/*
 * Picks readable ink colours by the WCAG contrast ratio, which runs from 1 for equal luminance to
 * 21 for black on white.
 */
#include "game/common/Ink.h"

#include <algorithm>
#include <cmath>

namespace game::ink {
namespace {

float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(engine::Color c) {
  return 0.2126f * Channel(std::clamp(c.r, 0.0f, 1.0f)) + 0.7152f * Channel(std::clamp(c.g, 0.0f, 1.0f)) +
         0.0722f * Channel(std::clamp(c.b, 0.0f, 1.0f));
}

}  // namespace

float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Tries kDark, then kDeep, and if neither reaches kNormalText takes the better of kLight and
// kDeep.
engine::Color On(engine::Color fill) {
  for (engine::Color ink : {kDark, kDeep})
    if (Contrast(ink, fill) >= kNormalText) return ink;
  return Contrast(kLight, fill) > Contrast(kDeep, fill) ? kLight : kDeep;
}

// Darkens in steps of 2% of the original; if no step reaches the ratio, the darkest one tried is
// returned.
engine::Color Deepened(engine::Color colour, engine::Color against, float ratio) {
  engine::Color shade = colour;
  for (float f = 1; f > 0 && Contrast(shade, against) < ratio; f -= 0.02f)
    shade = {colour.r * f, colour.g * f, colour.b * f, colour.a};
  return shade;
}

}  // namespace game::ink
