#pragma once

#include <string>

namespace numerology {

// A number as printNumber writes it: a sign place (blank or "-"), the digits of
// the whole part (0 for zero, none before a fraction), a point and the fraction
// digits when there is a fraction, then one blank. 5 gives " 5 ", -3 gives
// "-3 ", one half gives " .5 ".
std::string formatNumber(float value);

}  // namespace numerology
