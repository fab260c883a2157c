/*
 * Writes the birth date digit by digit, so a leading zero is shown like any other digit. The
 * day-month and year parts end no line and put nothing between them, which leaves the separator
 * and the line's end to the caller.
 */
#include "phases/date_items.h"

namespace numerology {

void printDayAndMonth(Console& console, const BirthData& birth) {
  console.printNumber(birth.dayDigit1);
  console.printNumber(birth.dayDigit2);
  console.printText(".");
  console.printNumber(birth.monthDigit1);
  console.printNumber(birth.monthDigit2);
}

void printYearDigits(Console& console, const BirthData& birth) {
  console.printNumber(birth.yearDigit1);
  console.printNumber(birth.yearDigit2);
  console.printNumber(birth.yearDigit3);
  console.printNumber(birth.yearDigit4);
}

void showBirthData(Console& console, const BirthData& birth) {
  console.printText("  ДАТА РОЖДЕНИЯ  ");
  printDayAndMonth(console, birth);
  console.printText(" ");
  printYearDigits(console, birth);
  console.printText("    ИМЯ: ");
  console.printText(birth.name);
  console.newLine();
}

}  // namespace numerology
