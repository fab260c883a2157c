#include "console/screen/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

// Written out by hand because the page's C++ library (Emscripten's libc++)
// has no std::to_chars for floating point, the one call that would give the
// shortest digits that read back as the same float: those come here from
// snprintf and strtof instead, and a whole part too long for any integer from
// the float's significand, doubled in base 10^9.

namespace numerology {

namespace {

// A float's significand: 24 bits, the leading 1 included.
constexpr int kSignificandBits = 24;
// Enough significant digits for every float to read back as itself.
constexpr int kMostDigits = 9;

// A whole number as digits in base 10^9, the least significant first: a
// float's whole part has up to 39 digits, more than any built-in integer holds.
class WholeDecimal {
 public:
  // Below 10^9, as every float's significand is.
  explicit WholeDecimal(std::uint32_t value) : limbs_{value} {}

  void doubleIt() {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t doubled = limb * 2 + carry;
      limb = doubled % kLimbBase;
      carry = doubled / kLimbBase;
    }
    if (carry != 0) limbs_.push_back(carry);
  }

  std::string digits() const {
    std::string text = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      text.append(kLimbDigits - part.size(), '0').append(part);
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kLimbBase = 1'000'000'000;
  static constexpr std::size_t kLimbDigits = 9;
  std::vector<std::uint32_t> limbs_;
};

// The exact decimal digits of a whole number of at least 1 held in a float:
// its significand, shifted to the value's place. Every float from 2^24 on is
// a whole number, most with more digits than it needs to read back.
std::string wholeDigits(float whole) {
  int exponent = 0;
  const float significand = std::frexp(whole, &exponent);  // whole = significand x 2^exponent
  const auto bits = static_cast<std::uint32_t>(std::ldexp(significand, kSignificandBits));
  const int shift = exponent - kSignificandBits;
  if (shift <= 0) return std::to_string(bits >> -shift);
  WholeDecimal decimal(bits);
  for (int doubling = 0; doubling < shift; ++doubling) decimal.doubleIt();
  return decimal.digits();
}

// Significant digits d1 d2 ... dn of the value d1.d2...dn x 10^(pointPosition - 1):
// pointPosition of them stand before the decimal point (zero or less for a
// value below 1).
struct SignificantDigits {
  std::string digits;
  int pointPosition = 0;
};

float readBack(const SignificantDigits& decimal) {
  const int exponent = decimal.pointPosition - static_cast<int>(decimal.digits.size());
  const std::string text = decimal.digits + 'e' + std::to_string(exponent);
  return std::strtof(text.c_str(), nullptr);
}

// The value rounded to this many significant digits, the nearest such decimal.
SignificantDigits rounded(float magnitude, int digitCount) {
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*e", digitCount - 1, static_cast<double>(magnitude));
  // The form is d[.ddd]e(+|-)xx.
  const std::string_view text(buffer.data());
  const std::size_t exponentMark = text.find('e');
  SignificantDigits decimal;
  for (const char character : text.substr(0, exponentMark)) {
    if (character >= '0' && character <= '9') decimal.digits.push_back(character);
  }
  std::string_view exponentText = text.substr(exponentMark + 1);
  if (exponentText.starts_with('+')) exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  decimal.pointPosition = exponent + 1;
  return decimal;
}

// The decimal one unit in its last digit above this one, without the
// trailing zeros that a carry leaves.
SignificantDigits nextUp(const SignificantDigits& decimal) {
  std::uint32_t digits = 0;
  std::from_chars(decimal.digits.data(), decimal.digits.data() + decimal.digits.size(), digits);
  const int exponent = decimal.pointPosition - static_cast<int>(decimal.digits.size());
  SignificantDigits next{std::to_string(digits + 1), 0};
  next.pointPosition = exponent + static_cast<int>(next.digits.size());
  next.digits.erase(next.digits.find_last_not_of('0') + 1);
  return next;
}

// The shortest digits that read back as the same float, and of those the
// nearest to it, found by rounding to one significant digit more at a time.
SignificantDigits shortestDigits(float magnitude) {
  SignificantDigits nearest;
  for (int digitCount = 1; digitCount <= kMostDigits; ++digitCount) {
    nearest = rounded(magnitude, digitCount);
    const float readsAs = readBack(nearest);
    if (readsAs == magnitude) return nearest;
    // A power of two lies nearer to the float below it than to the one above,
    // so the decimal above it may read back where the nearer one below does
    // not. Nowhere is the gap below wider than the gap above.
    if (readsAs < magnitude) {
      SignificantDigits above = nextUp(nearest);
      if (readBack(above) == magnitude) return above;
    }
  }
  return nearest;
}

std::string fractionPart(const SignificantDigits& shortest) {
  std::string fraction(1, '.');
  if (shortest.pointPosition < 0) fraction.append(static_cast<std::size_t>(-shortest.pointPosition), '0');
  fraction.append(shortest.digits, static_cast<std::size_t>(std::max(shortest.pointPosition, 0)));
  return fraction;
}

// Never produced by the calculations; shown in the same sign-place shape.
std::string nonFinite(float value) {
  if (std::isnan(value)) return " nan ";
  return value < 0 ? "-inf " : " inf ";
}

}  // namespace

std::string formatNumber(float value) {
  if (!std::isfinite(value)) return nonFinite(value);
  // Minus zero equals zero, and prints as zero.
  if (value == 0) return " 0 ";
  const float magnitude = std::fabs(value);
  const float whole = std::trunc(magnitude);
  std::string text(1, value < 0 ? '-' : ' ');
  if (whole >= 1) text += wholeDigits(whole);
  // A value with a fraction lies below 2^23, where every whole number is a
  // float of its own, so its shortest digits keep all of its whole digits and
  // those after them are the fraction's.
  if (whole != magnitude) text += fractionPart(shortestDigits(magnitude));
  text += ' ';
  return text;
}

}  // namespace numerology
