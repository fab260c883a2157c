#pragma once

#include <cmath>
#include <limits>

namespace numerology {

// The numbers of a reading are worked out in float, one rounding per
// operation, and every result of arithmetic passes through here before it is
// stored. Only absurd entries can make the arithmetic leave the finite range;
// an infinity or a NaN must never be stored, since printing it or turning it
// into an integer is undefined. An overflow keeps its sign at the largest
// float, an indeterminate result (two overflows of opposite sign meeting)
// counts as 0, and a negative zero becomes 0 so that a reading never shows
// "-0".
inline float storeFloat(float value) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (value >= -kLargest && value <= kLargest) {
    return value == 0 ? 0 : value;
  }
  if (std::isnan(value)) {
    return 0;
  }
  return value > 0 ? kLargest : -kLargest;
}

}  // namespace numerology
