#pragma once

#include <array>

namespace numerology {

// The eight digits of a birth date in the order the entry asks for them: two
// of the day, two of the month, four of the year.
using DateDigits = std::array<int, 8>;

}  // namespace numerology
