#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace numerology {

// -0 is the one float whose bits are the sign bit alone; 0 == -0 holds too.
// The bits are copied rather than std::bit_cast, which the browser build's
// library lacks; compilers make the same single move of either.
inline bool isNegativeZero(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits == 0x80000000U;
}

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
  if (std::fabs(value) <= kLargest) [[likely]] {
    // A branch that hardly ever goes its way, rather than arithmetic on the
    // value, so that a stored value that feeds further arithmetic is ready as
    // soon as it is worked out.
    if (isNegativeZero(value)) [[unlikely]] {
      return 0;
    }
    return value;
  }
  if (std::isnan(value)) {
    return 0;
  }
  return value > 0 ? kLargest : -kLargest;
}

// From 2^23 up in magnitude every float is a whole number.
constexpr float kFirstFloatWithoutFraction = 0x1p23F;

// The whole part of a value, its fraction dropped toward zero, as storeFloat
// would store it. Below 2^23 in magnitude the whole part fits an int, and the
// conversion, which is cheaper than std::trunc, gives 0 where std::trunc
// gives -0.
inline float storeWholePart(float value) {
  if (std::fabs(value) < kFirstFloatWithoutFraction) [[likely]] {
    return static_cast<float>(static_cast<int>(value));
  }
  return storeFloat(value);
}

}  // namespace numerology
