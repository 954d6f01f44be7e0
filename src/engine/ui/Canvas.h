// The root of a UI tree. Its rectangle is the canvas in reference pixels as
// the scaler fits it to the screen; everything below is laid out inside it.
// Canvases draw in ascending sortingOrder, then in scene order.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

// Where a canvas lands on the screen: its size in reference pixels, the
// screen pixels per reference pixel and the screen position of its top-left
// corner (non-zero on the sides of a pillarboxed canvas).
struct CanvasFit {
  Vec2 canvasSize{1080, 1920};
  float scale = 1;
  Vec2 offset{};

  // Canvas reference pixels (origin at the centre, y up) to screen pixels
  // (origin top-left, y down), and back.
  Rect ToScreen(Rect canvasRect) const;
  Vec2 ToScreen(Vec2 canvasPoint) const;
  Vec2 ToCanvas(Vec2 screenPoint) const;
};

// Fits the reference resolution to the screen: the canvas is always the
// reference width; on screens taller than the reference it grows taller,
// on wider ones it keeps the reference height and is centred (pillarbox).
class CanvasScaler : public Component {
 public:
  static constexpr Vec2 defaultReferenceResolution{1080, 1920};
  static constexpr Color defaultLetterboxColor{14 / 255.0f, 14 / 255.0f, 20 / 255.0f, 1};

  Vec2 referenceResolution = defaultReferenceResolution;
  // The bars beside a pillarboxed canvas (a tablet, a wide window); the
  // lowest canvas's scaler decides.
  Color letterboxColor = defaultLetterboxColor;
  // A picture for the bars instead of a flat colour: stretched over the
  // whole screen, its colours multiplied by letterboxColor, shown only
  // where the canvas does not reach.
  std::string letterboxSprite;

  // Canvas size in reference pixels for a screen of the given pixel size.
  Vec2 CanvasSize(int screenWidth, int screenHeight) const;
  // Screen pixels per reference pixel.
  float ScaleFactor(int screenWidth, int screenHeight) const;
  CanvasFit Fit(int screenWidth, int screenHeight) const { return Fit(referenceResolution, screenWidth, screenHeight); }

  // The same rule for any reference resolution (a canvas without a scaler
  // uses the default one).
  static CanvasFit Fit(Vec2 reference, int screenWidth, int screenHeight);
};

}  // namespace engine
