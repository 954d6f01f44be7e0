/*
 * Fits the panel when enabled, then compares the safe area each frame with the one last handed to
 * RefreshPanel, so the anchors are rewritten only after a change.
 */
#include "game/screens/widgets/AutoResizePanel.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace game {

void AutoResizePanel::OnEnable() {
  // On an object with a plain transform the cast gives null, and RefreshPanel then does nothing.
  rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
  safeArea = engine::Screen::SafeArea();
  RefreshPanel(safeArea);
}

void AutoResizePanel::Update() {
  lastSafeArea = engine::Screen::SafeArea();
  if (lastSafeArea != safeArea) {
    safeArea = lastSafeArea;
    RefreshPanel(safeArea);
  }
}

void AutoResizePanel::RefreshPanel(engine::Rect area) {
  engine::RectTransform* rect = rectTransform.Get();
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  if (!rect || width <= 0 || height <= 0) return;
  // Anchors are fractions of the screen: at 1000 by 2000 pixels, an area at (0, 100) sized 1000 by
  // 1800 gives (0, 0.05) and (1, 0.95).
  rect->anchorMin = {area.x / width, area.y / height};
  rect->anchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
}

}  // namespace game
