#include "console/music/exact_sample_time.h"

#include <numeric>

namespace numerology {

namespace {

// Many different tempos in one unbroken run of entries could make the common
// denominator grow without bound. Past this size the fraction is rounded onto
// the new denominator instead, an error far below a sample.
constexpr std::int64_t kLargestDenominator = std::int64_t{1} << 40;

}  // namespace

ExactSampleTime ExactSampleTime::plus(std::int64_t numerator, std::int64_t denominator) const {
  ExactSampleTime sum = *this;
  sum.whole_ += numerator / denominator;
  const std::int64_t remainder = numerator % denominator;

  std::int64_t common = std::lcm(denominator_, denominator);
  if (common > kLargestDenominator) {
    sum.numerator_ = (2 * numerator_ * denominator + denominator_) / (2 * denominator_);
    sum.denominator_ = denominator;
    common = denominator;
  }
  sum.numerator_ = sum.numerator_ * (common / sum.denominator_) + remainder * (common / denominator);
  sum.denominator_ = common;
  if (sum.numerator_ >= common) {
    sum.whole_ += 1;
    sum.numerator_ -= common;
  }
  const std::int64_t divisor = std::gcd(sum.numerator_, sum.denominator_);
  sum.numerator_ /= divisor;
  sum.denominator_ /= divisor;
  return sum;
}

std::int64_t ExactSampleTime::rounded() const { return whole_ + (2 * numerator_ >= denominator_ ? 1 : 0); }

}  // namespace numerology
