#pragma once

#include <string>
#include <string_view>

namespace numerology {

// A typed line read as text: leading blanks skipped, then up to the first
// comma with trailing blanks kept, or, when the line starts with a double
// quote, up to the closing one.
std::string readText(std::string_view line);

// A typed line read as a number: leading blanks skipped, an optional sign,
// digits, a point and digits, an exponent (E or D, either case, with an
// optional sign); reading stops at the first other character. A line without
// digits, or an exponent letter without exponent digits, gives 0.
float readNumber(std::string_view line);

}  // namespace numerology
