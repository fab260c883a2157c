#include "tests/robustness/birth_date.h"

#include "numerology/calculations.h"

namespace numerology::testing {

namespace {

BirthData birthDataOf(const BirthDate& date) {
  BirthData birth;
  birth.dayDigit1 = static_cast<float>(date.day / 10);
  birth.dayDigit2 = static_cast<float>(date.day % 10);
  birth.monthDigit1 = static_cast<float>(date.month / 10);
  birth.monthDigit2 = static_cast<float>(date.month % 10);
  birth.yearDigit1 = static_cast<float>(date.year / 1000);
  birth.yearDigit2 = static_cast<float>(date.year / 100 % 10);
  birth.yearDigit3 = static_cast<float>(date.year / 10 % 10);
  birth.yearDigit4 = static_cast<float>(date.year % 10);
  return birth;
}

int sixesOf(const BirthDate& date) {
  ProgramState state;
  state.birth = birthDataOf(date);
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
      for (int day = 1; day <= 31; ++day) {
        const BirthDate date{day, month, year};
        if (sixesOf(date) == kThreeSixes) dates.push_back(date);
      }
    }
  }
  return dates;
}

}  // namespace numerology::testing
