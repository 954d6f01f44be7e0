// Keeps a panel inside the screen's safe area (clear of notches and
// rounded corners) and refits it within a frame whenever the area changes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class AutoResizePanel : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Rect safeArea{};
  engine::Rect lastSafeArea{};

  // Anchors the panel to `area` (screen pixels, origin bottom-left); its
  // offsets stay, so a panel with zero offsets covers the area exactly.
  void RefreshPanel(engine::Rect area);

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
