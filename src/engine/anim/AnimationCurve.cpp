/*
 * Keeps keys sorted as they are added, so evaluation can find the segment around a time by binary
 * search and ease between its two keys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

void AnimationCurve::AddKey(Keyframe key) {
  // A key goes after those of equal time, so two inner keys at one time make a jump: the first
  // ends the earlier segment, the second starts the next.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](double time, const Keyframe& k) { return time < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(double time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key later than `time`; the segment starts one before it.
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const double span = b.time - a.time;
  const float progress = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
  // An ease may leave 0..1, and lerp then goes past the keys' values.
  return std::lerp(a.value, b.value, EaseValue(a.ease, progress));
}

}  // namespace engine
