#include "console/input/input_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace numerology {

namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';
constexpr char kComma = ',';

void skipBlanks(std::string_view& text) { text.remove_prefix(std::min(text.find_first_not_of(kBlank), text.size())); }

bool takeOneOf(std::string_view& text, std::string_view choices) {
  if (text.empty() || choices.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

std::string_view takeDigits(std::string_view& text) {
  const std::size_t count = std::min(text.find_first_not_of("0123456789"), text.size());
  const std::string_view digits = text.substr(0, count);
  text.remove_prefix(count);
  return digits;
}

// No string that fits in memory has this many digits, so capping an exponent
// here never changes which side of the float range a number falls on.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

std::int64_t cappedValue(std::string_view digits) {
  std::int64_t value = 0;
  for (const char digit : digits) {
    value = std::min(value * 10 + (digit - '0'), kExponentCap);
  }
  return value;
}

// The value digits x 10^exponent, its sign apart.
struct Decimal {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

std::optional<Decimal> scanDecimal(std::string_view text) {
  skipBlanks(text);
  Decimal decimal;
  decimal.negative = text.starts_with('-');
  takeOneOf(text, "+-");
  const std::string_view whole = takeDigits(text);
  const std::string_view fraction = takeOneOf(text, ".") ? takeDigits(text) : std::string_view{};
  if (whole.empty() && fraction.empty()) return std::nullopt;
  decimal.digits.append(whole).append(fraction);
  decimal.exponent = -static_cast<std::int64_t>(fraction.size());
  if (takeOneOf(text, "EeDd")) {
    const bool negativeExponent = text.starts_with('-');
    takeOneOf(text, "+-");
    const std::string_view exponentDigits = takeDigits(text);
    if (exponentDigits.empty()) return std::nullopt;
    const std::int64_t exponent = cappedValue(exponentDigits);
    decimal.exponent += negativeExponent ? -exponent : exponent;
  }
  return decimal;
}

// Decimal exponents of the leading digit beyond which a float saturates or
// rounds to zero: 1e39 is past the largest float, and anything below 1e-46 is
// nearer to 0 than to the smallest denormal (about 1.4e-45).
constexpr std::int64_t kLargestMagnitude = 38;
constexpr std::int64_t kSmallestMagnitude = -46;

// Drops the zeros that carry no digits of the value; false when nothing but
// zeros was typed.
bool stripZeros(Decimal& decimal) {
  const std::size_t first = decimal.digits.find_first_not_of('0');
  if (first == std::string::npos) return false;
  const std::size_t last = decimal.digits.find_last_not_of('0');
  decimal.exponent += static_cast<std::int64_t>(decimal.digits.size() - last - 1);
  decimal.digits = decimal.digits.substr(first, last - first + 1);
  return true;
}

// The decimal exponent of the leading digit, as in scientific notation.
std::int64_t leadingMagnitude(const Decimal& decimal) {
  return decimal.exponent + static_cast<std::int64_t>(decimal.digits.size()) - 1;
}

float magnitudeOf(Decimal decimal) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (!stripZeros(decimal)) return 0;
  const std::int64_t leading = leadingMagnitude(decimal);
  if (leading > kLargestMagnitude) return kLargest;
  if (leading < kSmallestMagnitude) return 0;
  // strtof rounds the whole decimal to float once, correctly. The text holds
  // digits and an exponent only, so none of strtof's further syntax (blanks,
  // hexadecimal, inf, nan, the locale's decimal point) can come into play.
  const std::string text = decimal.digits + 'e' + std::to_string(decimal.exponent);
  const float magnitude = std::strtof(text.c_str(), nullptr);
  // Past the largest float strtof gives infinity; below the smallest it
  // rounds to 0 or to a denormal, as it should.
  return std::isinf(magnitude) ? kLargest : magnitude;
}

}  // namespace

std::string readText(std::string_view line) {
  skipBlanks(line);
  if (line.starts_with(kQuote)) {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find(kQuote)));
  }
  return std::string(line.substr(0, line.find(kComma)));
}

float readNumber(std::string_view line) {
  const std::optional<Decimal> decimal = scanDecimal(line);
  if (!decimal) return 0;
  const float magnitude = magnitudeOf(*decimal);
  return decimal->negative ? -magnitude : magnitude;
}

}  // namespace numerology
