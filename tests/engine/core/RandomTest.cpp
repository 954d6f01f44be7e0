#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

std::vector<float> Draws(uint32_t seed) {
  Random::InitState(seed);
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(static_cast<float>(Random::Range(0, 1000)));
    draws.push_back(Random::Range(-5.0f, 5.0f));
    draws.push_back(Random::Value());
  }
  return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
}

struct IntRange {
  int min, max;
  std::set<int> values;  // every value it can give
};

void PrintTo(const IntRange& row, std::ostream* out) { *out << "[" << row.min << ", " << row.max << ")"; }

class RandomIntTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntTest, IsHalfOpenAndGivesMinWhenEmpty) {
  const IntRange& row = GetParam();
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(row.min, row.max));
  EXPECT_EQ(seen, row.values);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntTest,
                         ::testing::Values(IntRange{0, 1, {0}}, IntRange{-2, 3, {-2, -1, 0, 1, 2}},
                                           IntRange{10, 14, {10, 11, 12, 13}}, IntRange{3, 3, {3}},
                                           IntRange{5, 2, {5}}));

// The generator draws 2^24 + 1 evenly spaced points, ends included: any seed
// meets both ends within some tens of millions of draws, this one within a
// million. In this range min + (max - min) comes out above max, so the upper
// end has to be computed exactly.
TEST(RandomTest, FloatRangeIsClosedAtBothEnds) {
  const float min = -5.0f;
  const float max = 0.3f;
  Random::InitState(79);
  bool sawMin = false;
  bool sawMax = false;
  int outside = 0;
  for (int i = 0; i < (1 << 27) && !(sawMin && sawMax); ++i) {
    float r = Random::Range(min, max);
    sawMin |= r == min;
    sawMax |= r == max;
    if (r < min || r > max) ++outside;
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMax);
  EXPECT_EQ(outside, 0);
}

TEST(RandomTest, EmptyFloatRangeGivesMin) {
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f);
}

// The mapping is the game's own, so a seed deals the same board with every
// standard library: these values (worked out apart from this code, from
// mt19937's definition) hold on the desktop (libstdc++) and in the unit
// tests compiled to WebAssembly (libc++) alike.
TEST(RandomTest, ASeedGivesTheSameDrawsWithEveryStandardLibrary) {
  Random::InitState(7);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1000));
  draws.push_back(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  draws.push_back(static_cast<int>(Random::Range(0.0f, 1.0f) * (1 << 24)));
  EXPECT_EQ(draws, (std::vector<int>{76, 227, 779, 318, 438, 978, 723, 455, 2052949339, 5167597}));
}

TEST(RandomTest, DrawsSpreadEvenlyOverAnAwkwardRange) {
  // 3 does not divide 2^32: a plain modulo would favour the low values.
  Random::InitState(11);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 30000; ++i) ++counts[Random::Below(3)];
  for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

}  // namespace
}  // namespace engine
