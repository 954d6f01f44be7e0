// The root of a UI tree. Its rectangle is the canvas in reference pixels as
// the scaler fits it to the screen; everything below is laid out inside it.
// Canvases draw in ascending sortingOrder, then in scene order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

// Fits the reference resolution to the screen: the canvas is always the
// reference width; on screens taller than the reference it grows taller,
// on wider ones it keeps the reference height and is centred (pillarbox).
class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};

  // Canvas size in reference pixels for a screen of the given pixel size.
  Vec2 CanvasSize(int screenWidth, int screenHeight) const;
  // Screen pixels per reference pixel.
  float ScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
