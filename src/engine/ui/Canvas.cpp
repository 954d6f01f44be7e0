/*
 * Fit picks one uniform scale and an offset for a screen, and the CanvasFit it returns maps points
 * both ways with them, flipping y because canvas y points up and screen y points down.
 */
#include "engine/ui/Canvas.h"

namespace engine {

Rect CanvasFit::ToScreen(Rect canvasRect) const {
  // YMax is the upper edge on the canvas, so after the flip it gives the smaller screen y.
  const Vec2 topLeft = ToScreen(Vec2{canvasRect.x, canvasRect.YMax()});
  return {topLeft.x, topLeft.y, canvasRect.width * scale, canvasRect.height * scale};
}

Vec2 CanvasFit::ToScreen(Vec2 canvasPoint) const {
  return {offset.x + (canvasPoint.x + canvasSize.x / 2) * scale, offset.y + (canvasSize.y / 2 - canvasPoint.y) * scale};
}

Vec2 CanvasFit::ToCanvas(Vec2 screenPoint) const {
  // Fit returns scale 0 for an empty screen or reference, which has no inverse.
  if (scale == 0) return {};
  return {(screenPoint.x - offset.x) / scale - canvasSize.x / 2, canvasSize.y / 2 - (screenPoint.y - offset.y) / scale};
}

CanvasFit CanvasScaler::Fit(Vec2 reference, int screenWidth, int screenHeight) {
  CanvasFit fit;
  if (screenWidth <= 0 || screenHeight <= 0 || reference.x <= 0 || reference.y <= 0) {
    fit.canvasSize = reference;
    fit.scale = 0;
    return fit;
  }
  const float w = static_cast<float>(screenWidth);
  const float h = static_cast<float>(screenHeight);
  // Compares w / reference.x with h / reference.y without dividing. With a 1080x1920 reference, a
  // 1920x1080 screen gets scale 0.5625, a canvas 607.5 pixels wide and offset.x 656.25.
  if (w * reference.y <= h * reference.x) {
    // As tall as the reference or taller: full width, the canvas grows taller.
    fit.scale = w / reference.x;
    fit.canvasSize = {reference.x, h / fit.scale};
  } else {
    // Wider: full height, centred between side bars.
    fit.scale = h / reference.y;
    fit.canvasSize = reference;
  }
  fit.offset = {(w - fit.canvasSize.x * fit.scale) / 2, (h - fit.canvasSize.y * fit.scale) / 2};
  return fit;
}

Vec2 CanvasScaler::CanvasSize(int screenWidth, int screenHeight) const {
  return Fit(screenWidth, screenHeight).canvasSize;
}

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
  return Fit(screenWidth, screenHeight).scale;
}

}  // namespace engine
