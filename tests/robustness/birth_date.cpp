/*
 * Runs each day, month and year combination of 1900-1999 through the program's own calculation and
 * collects, in calendar order, those with three sixes.
 */
#include "tests/robustness/birth_date.h"

#include "numerology/calculations.h"
#include "numerology/readings/whole_digit_dates.h"

namespace numerology::testing {

namespace {

int sixesOf(const BirthDate& date) {
  // A fresh state for each date keeps counts from carrying over.
  ProgramState state;
  state.birth = wholeDigitBirth(date.day, date.month, date.year);
  computeWorkingNumbers(state);
  computeBirthNumber(state);
  computeEnergyCode(state);
  return static_cast<int>(state.energy.energyCount[6]);
}

}  // namespace

std::vector<BirthDate> threeSixesDates() {
  constexpr int kThreeSixes = 3;
  std::vector<BirthDate> dates;
  for (int year = 1900; year <= 1999; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // No month is cut short, so 31.02 is tried too and can be in the result.
      for (int day = 1; day <= 31; ++day) {
        const BirthDate date{day, month, year};
        if (sixesOf(date) == kThreeSixes) dates.push_back(date);
      }
    }
  }
  return dates;
}

}  // namespace numerology::testing
