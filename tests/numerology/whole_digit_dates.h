#pragma once

#include "numerology/program_state.h"

namespace numerology {

struct WholeDigitDate {
  int day, month, year;
  BirthData birth;  // the same date as the eight digits the entry stores
};

// Calls visit(date) for every date of the given day of the month (1-31) that
// the entry accepts with whole digits: month 01-12, year 0000-9999.
template <typename Visit>
void forEachWholeDigitDateOfDay(int day, Visit&& visit) {
  WholeDigitDate date{};
  BirthData& birth = date.birth;
  date.day = day;
  birth.dayDigit1 = static_cast<float>(day / 10);
  birth.dayDigit2 = static_cast<float>(day % 10);
  for (date.month = 1; date.month <= 12; ++date.month) {
    birth.monthDigit1 = static_cast<float>(date.month / 10);
    birth.monthDigit2 = static_cast<float>(date.month % 10);
    for (date.year = 0; date.year <= 9999; ++date.year) {
      birth.yearDigit1 = static_cast<float>(date.year / 1000);
      birth.yearDigit2 = static_cast<float>(date.year / 100 % 10);
      birth.yearDigit3 = static_cast<float>(date.year / 10 % 10);
      birth.yearDigit4 = static_cast<float>(date.year % 10);
      visit(static_cast<const WholeDigitDate&>(date));
    }
  }
}

// All 3,720,000 such dates: day 01-31, month 01-12, year 0000-9999.
template <typename Visit>
void forEachWholeDigitDate(Visit&& visit) {
  for (int day = 1; day <= 31; ++day) {
    forEachWholeDigitDateOfDay(day, visit);
  }
}

}  // namespace numerology
