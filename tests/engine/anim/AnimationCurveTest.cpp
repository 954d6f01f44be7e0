/*
 * Checks a keyframe curve whose keys arrive unsorted, at, between and beyond those keys.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, HitsKeysExactlyEasesBetweenAndHoldsOutside) {
  AnimationCurve curve{{2, 0}, {0, 2}, {1, 4, Ease::InQuad}};  // out of order on purpose
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.Duration(), 2);
  struct {
    double time;
    float value;
  } const samples[] = {{-1, 2}, {0, 2}, {0.5, 3}, {1, 4}, {1.5, 3}, {2, 0}, {9, 0}};
  // A key's ease shapes the segment that leaves it: at 1.5 InQuad gives 4 - 4 * 0.25 = 3, not the
  // linear 2.
  for (const auto& s : samples) EXPECT_FLOAT_EQ(curve.Evaluate(s.time), s.value) << "at " << s.time;
  EXPECT_EQ(curve.Evaluate(1), 4.0f);
  EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0.0f);
}

}  // namespace
}  // namespace engine
