#pragma once

#include <string>

#include "console/console.h"
#include "numerology/program_state.h"

namespace numerology {

// The birth date as the screens write it, each digit a number of its own.

// The two day digits, ".", the two month digits.
void printDayAndMonth(Console& console, const BirthData& birth);

// The four year digits.
void printYearDigits(Console& console, const BirthData& birth);

// The summary's line of the birth date and the name, ended: month and year
// are set apart by a blank here, not by a point.
void showBirthData(Console& console, const BirthData& birth);

// The birth date written DD.MM.YYYY, as a link or the card takes it, or
// nothing when a digit is not a whole 0 to 9 (the entry takes any number
// up to its bounds).
std::string writtenBirthDate(const BirthData& birth);

}  // namespace numerology
