#pragma once

#include "numerology/program_state.h"

namespace numerology {

struct WholeDigitDate {
  int day, month, year;
  BirthData birth;  // the same date as the eight digits the entry stores
};

// The decimal digit of a whole number (0 or more) at the place 1, 10, 100 or 1000.
constexpr int decimalDigit(int number, int place) { return number / place % 10; }

// The eight digits the entry stores for day 1-31, month 1-12 and year 0-9999.
inline BirthData wholeDigitBirth(int day, int month, int year) {
  BirthData birth;
  birth.dayDigit1 = static_cast<float>(decimalDigit(day, 10));
  birth.dayDigit2 = static_cast<float>(decimalDigit(day, 1));
  birth.monthDigit1 = static_cast<float>(decimalDigit(month, 10));
  birth.monthDigit2 = static_cast<float>(decimalDigit(month, 1));
  birth.yearDigit1 = static_cast<float>(decimalDigit(year, 1000));
  birth.yearDigit2 = static_cast<float>(decimalDigit(year, 100));
  birth.yearDigit3 = static_cast<float>(decimalDigit(year, 10));
  birth.yearDigit4 = static_cast<float>(decimalDigit(year, 1));
  return birth;
}

// Calls visit(date) for every date of the given day of the month (1-31) that
// the entry accepts with whole digits: month 01-12, year 0000-9999.
template <typename Visit>
void forEachWholeDigitDateOfDay(int day, Visit&& visit) {
  WholeDigitDate date{};
  date.day = day;
  for (date.month = 1; date.month <= 12; ++date.month) {
    for (date.year = 0; date.year <= 9999; ++date.year) {
      date.birth = wholeDigitBirth(day, date.month, date.year);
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
