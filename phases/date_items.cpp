/*
 * Puts the stored birth date out in two forms: number by number on the console, for the summary
 * and the graph screen, and as one string that graphQuestionStep passes to showReading. The
 * console form prints whatever floats are stored and leaves the line open until showBirthData or
 * another caller ends it; only the string form checks the digits.
 */
#include "phases/date_items.h"

#include <array>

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

std::string writtenBirthDate(const BirthData& birth) {
  const std::array digits = {birth.dayDigit1,  birth.dayDigit2,  birth.monthDigit1, birth.monthDigit2,
                             birth.yearDigit1, birth.yearDigit2, birth.yearDigit3,  birth.yearDigit4};
  std::string written;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    const float digit = digits[at];
    // Written as a negated range so that NaN is refused too, and tested first so that the casts to
    // int only see 0 to 9; 2.5 passes the range but differs from 2.
    if (!(digit >= 0 && digit <= 9) || digit != static_cast<float>(static_cast<int>(digit))) return "";
    // The points after the day and the month.
    if (at == 2 || at == 4) written += '.';
    written += static_cast<char>('0' + static_cast<int>(digit));
  }
  return written;
}

}  // namespace numerology
