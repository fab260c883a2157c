#pragma once

#include <vector>

namespace numerology::testing {

// A date as the entry asks for it: day 1-31, month 1-12, a four-digit year.
struct BirthDate {
  int day = 1;
  int month = 1;
  int year = 1900;
};

// Every date of the years 1900-1999 whose energy code holds exactly three
// sixes, as the calculation finds them: the dates that bring the warning and
// the phrase.
std::vector<BirthDate> threeSixesDates();

}  // namespace numerology::testing
