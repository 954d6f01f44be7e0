// A short keyframed animation of a UI element: its opacity and its uniform
// local scale. The alpha curve drives the element's CanvasGroup if it has
// one (fading the whole subtree), else its Graphic's colour alpha; the scale
// curve sets localScale x and y. An empty curve leaves that property alone.
#pragma once

#include <string>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class Object;

class AnimationClip {
 public:
  std::string name;
  AnimationCurve alpha;
  AnimationCurve scale;
  bool loop = false;  // plays again from the start until stopped

  // Seconds to the last key of any curve.
  double Length() const;
  // Writes the clip's values at `time` into `target`.
  void Sample(Object* target, double time) const;
};

}  // namespace engine
