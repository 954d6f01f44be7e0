/*
 * Maps linear progress from 0 to 1 onto the chosen easing formula, with progress outside that
 * range held at the ends.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Sets how far the back eases overshoot: at t = 0.5 OutBack is already about 1.088 and InBack
// about -0.088.
constexpr float kBack = 1.70158f;
constexpr float kBackPlus = kBack + 1;

// Four parabolas that meet at 1, with low points at 0.75, 0.9375 and 0.984375 between the bounces.
// Each branch shifts t to its own low point.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // The ends are pinned so that a finished tween lands on its target exactly,
  // whatever rounding the formulas below would give there.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 at t = 0.5, so they join without a step.
      return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + kBackPlus * u * u * u + kBack * u * u;
    }
    case Ease::InBack:
      return kBackPlus * t * t * t - kBack * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic:
      // A sine of period 0.3 around 1, shrinking to about a thousandth by the end.
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
  }
  return t;
}

}  // namespace engine
