#pragma once

#include <cmath>

#include "numerology/float_store.h"

namespace numerology {

struct SplitDigits {
  float high;   // whole part of x / 10, the quotient rounded to float first
  float units;  // x - 10 * high
};

// Below this magnitude a number's quotient by 10 lies below 2^23, where its
// whole part fits an int, and nothing the split works out can overflow.
constexpr float kSmallNumberLimit = 10 * kFirstFloatWithoutFraction;

// splitDigits for a number below kSmallNumberLimit in magnitude that is not
// -0, which needs no guard: the parts are -0 only where x is. The high part
// is such a number again.
inline SplitDigits splitSmallNumber(float x) {
  const auto high = static_cast<float>(static_cast<int>(x / 10.0F));
  return {high, x - 10.0F * high};
}

// Defined here so that every calculation that splits a number has it inlined:
// the life code alone splits seven times for each date.
inline SplitDigits splitDigits(float x) {
  const float magnitude = std::fabs(x);
  if (magnitude > 0 && magnitude < kSmallNumberLimit) [[likely]] {
    return splitSmallNumber(x);
  }
  // 0 and -0, large numbers, infinities and NaN go through the guards. The
  // quotient is held as a float before its fraction is dropped; for very
  // large x that rounding can carry the high part up by one.
  const float high = storeWholePart(x / 10.0F);
  return {high, storeFloat(x - 10.0F * high)};
}

}  // namespace numerology
