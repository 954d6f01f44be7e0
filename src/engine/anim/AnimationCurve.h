// A keyframed curve of one number over time. Between two keys the value
// moves from the first to the second as the first key's ease says (Linear
// unless set); before the first key and after the last it holds their values.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/anim/Ease.h"

namespace engine {

struct Keyframe {
  double time = 0;  // seconds from the start of the clip
  float value = 0;
  Ease ease = Ease::Linear;  // shapes the segment to the next key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Keeps the keys in time order.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  // Time of the last key.
  double Duration() const { return keys_.empty() ? 0 : keys_.back().time; }

  // Exactly a key's value at that key's time.
  float Evaluate(double time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
