/*
 * Checks easing curves at fixed points and over their whole span. One parameterized test takes a
 * row per curve and compares both ends, the middle and inputs outside 0..1 with expected
 * fractions. A second test samples a curve densely and looks at its extremes, which tells curves
 * that overshoot from those that must stay within 0..1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/anim/Ease.h"

namespace engine {
namespace {

struct EaseCase {
  std::string name;
  Ease ease;
  float half;  // the eased fraction half-way
};

void PrintTo(const EaseCase& row, std::ostream* out) { *out << row.name; }

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesItsHalfWayValue) {
  const Ease ease = GetParam().ease;
  EXPECT_EQ(EaseValue(ease, 0), 0.0f);
  EXPECT_EQ(EaseValue(ease, 1), 1.0f);
  EXPECT_NEAR(EaseValue(ease, 0.5f), GetParam().half, 1e-5f);
  // Outside 0..1 the ends hold.
  EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
}

// Half-way values follow from the formulas, such as InQuad 0.5 * 0.5 = 0.25 and OutCubic 1 - 0.5^3
// = 0.875. Row names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f}, EaseCase{"InQuad", Ease::InQuad, 0.25f},
                      EaseCase{"OutQuad", Ease::OutQuad, 0.75f}, EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                      EaseCase{"OutBack", Ease::OutBack, 1.0876975f}, EaseCase{"InBack", Ease::InBack, -0.0876975f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.875f}, EaseCase{"InOutSine", Ease::InOutSine, 0.5f},
                      EaseCase{"OutBounce", Ease::OutBounce, 0.765625f},
                      EaseCase{"OutElastic", Ease::OutElastic, 1.015625f}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

// Sampled extremes over the whole curve.
struct Range {
  // Inverted bounds, so the samples replace them; both ends of the curve are among the samples.
  float low = 1, high = 0;
};

Range Sample(Ease ease) {
  Range r;
  for (int i = 0; i <= 1000; ++i) {
    const float v = EaseValue(ease, static_cast<float>(i) / 1000);
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
  return r;
}

TEST(EaseShapeTest, OnlyBackAndElasticCurvesLeaveZeroToOne) {
  EXPECT_GT(Sample(Ease::OutBack).high, 1.05f);
  EXPECT_LT(Sample(Ease::InBack).low, -0.05f);
  EXPECT_GT(Sample(Ease::OutElastic).high, 1.2f);
  for (Ease ease :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce}) {
    const Range r = Sample(ease);
    EXPECT_GE(r.low, 0.0f);
    // Leaves room for float rounding just above 1.
    EXPECT_LE(r.high, 1.0f + 1e-6f);
  }
}

}  // namespace
}  // namespace engine
