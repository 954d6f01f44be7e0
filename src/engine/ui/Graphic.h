// Base of everything the UI draws (pictures, plain rectangles, text). The
// colour tints it; its alpha, times the alpha of enclosing canvas groups,
// is its opacity. A raycast target catches pointer events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

class Graphic : public Component {
 public:
  Color color{};
  bool raycastTarget = true;
  // The touch area is at least this many reference pixels wide and high,
  // around the rectangle's centre, so a small control is a finger's size.
  float minTouchSize = 0;

  // Opacity after every enclosing CanvasGroup.
  float EffectiveAlpha() const;
};

// Fades, and can block or pass input for, a whole subtree.
class CanvasGroup : public Component {
 public:
  CanvasGroup();

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The combined effect of the groups on `object` and all its ancestors.
  static float AlphaOf(const Object* object);
  static bool InteractableAt(const Object* object);
  static bool BlocksRaycastsAt(const Object* object);
};

}  // namespace engine
