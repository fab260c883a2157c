#include <cmath>

#include "numerology/calculations.h"
#include "numerology/float_store.h"

namespace numerology {

SplitDigits splitDigits(float x) {
  // The quotient is held as a float before its fraction is dropped; for very
  // large x that rounding can carry the high part up by one.
  const float quotient = x / 10.0f;
  const float high = storeFloat(std::trunc(quotient));
  const float tenTimesHigh = 10.0f * high;
  return {high, storeFloat(x - tenTimesHigh)};
}

}  // namespace numerology
