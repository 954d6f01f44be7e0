// A UI picture or plain coloured rectangle. Plain rectangles can be rounded
// and cast a soft shadow (the design system's panels); a filled image shows
// only a fraction of itself (progress bars).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

class Image : public Graphic {
 public:
  // Resource name of the picture ("Hints/reveal_letter"); empty draws a plain rectangle.
  std::string sprite;
  bool preserveAspect = false;
  float cornerRadius = 0;  // reference pixels
  float shadow = 0;        // blur radius of the soft shadow, reference pixels; 0 for none
  Vec2 shadowOffset{0, -8};
  Color shadowColor{0, 0, 0, 0.25f};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  // A second colour turns a plain rectangle into a vertical gradient (top to bottom).
  bool gradient = false;
  Color gradientBottom{};
  // A plain fill that also lies over the bars beside the canvas (a popup's
  // dim), so the whole screen dims with it.
  bool coversLetterbox = false;
};

}  // namespace engine
