// Easing curves: how a tween or keyframe segment spreads its change over
// time. Each maps progress 0..1 to an eased fraction that starts at exactly
// 0 and ends at exactly 1; the Back and Elastic curves overshoot between.
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutCubic, InOutSine, OutBounce, OutElastic };

// The eased fraction at progress t; t is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace engine
