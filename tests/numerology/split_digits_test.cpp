#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numerology/calculations.h"

namespace numerology {
namespace {

TEST(SplitDigits, SplitsIntoWholeTensAndTheRest) {
  // x, high part, units part
  struct Case {
    float x, high, units;
  };
  const Case cases[] = {
      {36, 3, 6},
      {7, 0, 7},
      {10, 1, 0},
      {0, 0, 0},
      {31116888.0F, 3111688, 8},
      // Whole parts drop the fraction toward zero.
      {-123, -12, -3},
      {-1, 0, -1},
      {32.5F, 3, 2.5F},
      // 83886088 / 10 = 8388608.8 is held as 8388609 before the whole part is
      // taken, and 10 x 8388609 is held as 83886088 again.
      {83886088.0F, 8388609, 0},
      // On either side of 10 x 2^23, above which the quotient has no fraction
      // left to drop: 8388607.2 is held as 8388607, and 10 x 8388607 as
      // 83886072.
      {83886072.0F, 8388607, 0},
      {-83886072.0F, -8388607, 0},
      {83886080.0F, 8388608, 0},
  };
  for (const Case& c : cases) {
    const SplitDigits split = splitDigits(c.x);
    EXPECT_EQ(split.high, c.high) << "x = " << c.x;
    EXPECT_EQ(split.units, c.units) << "x = " << c.x;
  }
}

TEST(SplitDigits, HugeAndNonFiniteValuesGiveFiniteParts) {
  constexpr float kMax = std::numeric_limits<float>::max();
  for (const float x : {kMax, -kMax, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
    const SplitDigits split = splitDigits(x);
    EXPECT_TRUE(std::isfinite(split.high)) << "x = " << x;
    EXPECT_TRUE(std::isfinite(split.units)) << "x = " << x;
  }
}

// A negative zero would print as "-0".
TEST(SplitDigits, NeverYieldsNegativeZero) {
  for (const float x : {-1.0F, -0.0F, -0.5F}) {
    EXPECT_FALSE(std::signbit(splitDigits(x).high)) << "x = " << x;
  }
  for (const float x : {-0.0F, -10.0F, -83886072.0F, -83886080.0F}) {
    EXPECT_FALSE(std::signbit(splitDigits(x).units)) << "x = " << x;
  }
}

}  // namespace
}  // namespace numerology
