#pragma once

#include <string>

namespace numerology {

// A number as printNumber writes it: a sign place (blank or "-"), the exact
// digits of the whole part (0 for zero, none before a fraction), a point and
// the fraction digits when there is a fraction, then one blank. The fraction
// has the fewest digits that read back as the same float. 5 gives " 5 ", -3
// gives "-3 ", one half gives " .5 ", the float nearest to 123456789 gives
// " 123456792 ".
std::string formatNumber(float value);

}  // namespace numerology
