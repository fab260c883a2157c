#include "console/screen/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace numerology {

namespace {

// The shortest digits that read back as the same float, and the number of
// them that stand before the decimal point (zero or less for a value below 1).
struct ShortestDigits {
  std::string digits;
  int pointPosition = 0;
};

ShortestDigits shortestDigits(float magnitude) {
  std::array<char, 32> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                     std::chars_format::scientific);
  // The form is d[.ddd]e(+|-)xx.
  const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
  const std::size_t exponentMark = text.find('e');
  ShortestDigits shortest;
  for (const char character : text.substr(0, exponentMark)) {
    if (character != '.') shortest.digits.push_back(character);
  }
  std::string_view exponentText = text.substr(exponentMark + 1);
  if (exponentText.starts_with('+')) exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  shortest.pointPosition = exponent + 1;
  return shortest;
}

std::string wholePart(const ShortestDigits& shortest) {
  if (shortest.pointPosition <= 0) return {};
  const auto wholeLength = static_cast<std::size_t>(shortest.pointPosition);
  std::string whole = shortest.digits.substr(0, wholeLength);
  whole.resize(wholeLength, '0');
  return whole;
}

std::string fractionPart(const ShortestDigits& shortest) {
  const auto digitCount = static_cast<int>(shortest.digits.size());
  if (shortest.pointPosition >= digitCount) return {};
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
  const ShortestDigits shortest = shortestDigits(std::fabs(value));
  std::string text(1, value < 0 ? '-' : ' ');
  text += wholePart(shortest);
  text += fractionPart(shortest);
  text += ' ';
  return text;
}

}  // namespace numerology
