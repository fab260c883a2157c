#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "numerology/float_store.h"

namespace numerology {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

// Compared by their bits, so that 0 and -0 differ.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(StoreFloat, KeepsEveryFiniteValueButMinusZeroAndGuardsTheRest) {
  // value, stored value
  struct Case {
    float value, stored;
  };
  const Case cases[] = {
      {0, 0},
      {-0.0F, 0},
      {1.5F, 1.5F},
      {-1.5F, -1.5F},
      {kSmallest, kSmallest},
      {-kSmallest, -kSmallest},
      {kMax, kMax},
      {-kMax, -kMax},
      // Overflows keep their sign at the largest float; a NaN counts as 0.
      {kInf, kMax},
      {-kInf, -kMax},
      {kNaN, 0},
      {-kNaN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bitsOf(storeFloat(c.value)), bitsOf(c.stored)) << "value " << c.value;
  }
}

TEST(StoreWholePart, DropsTheFractionTowardZeroAsStoreFloatWouldStoreIt) {
  // value, whole part
  struct Case {
    float value, whole;
  };
  const Case cases[] = {
      {2.75F, 2},
      {-2.75F, -2},
      {9, 9},
      // Whole parts toward zero of small negatives are 0, never -0.
      {-0.5F, 0},
      {-0.0F, 0},
      {-kSmallest, 0},
      // Around 2^23, where floats stop having fractions.
      {8388607.5F, 8388607},
      {-8388607.5F, -8388607},
      {8388608, 8388608},
      {16777218.0F, 16777218.0F},
      {3e9F, 3e9F},
      {-kMax, -kMax},
      {kInf, kMax},
      {-kInf, -kMax},
      {kNaN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bitsOf(storeWholePart(c.value)), bitsOf(c.whole)) << "value " << c.value;
  }
}

}  // namespace
}  // namespace numerology
