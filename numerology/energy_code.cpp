#include <algorithm>
#include <cstddef>

#include "numerology/calculations.h"

namespace numerology {
namespace {

// Whether a code digit is a whole number from 1 to 9; it is then its digit.
// One that is 0, negative, fractional, of two digits or not a number equals
// none. Only a value from 1 to 9 is turned into an int, where the conversion
// is defined.
bool isDigitOneToNine(float code) {
  return code >= 1 && code <= 9 && static_cast<float>(static_cast<int>(code)) == code;
}

}  // namespace

void computeEnergyCode(ProgramState& state) {
  const BirthData& birth = state.birth;
  const WorkingNumbers& working = state.working;
  EnergyCode& energy = state.energy;

  // Marks are only ever set: a repeated calculation of the same date sets the
  // same marks again, and only a reset of the state clears them. So the marks
  // in a digit's row are the code digits that equal it, and the digits are
  // counted as they are marked. A count of at most 16 is exact in a float.
  // The incarnation number, the sum of the nine counts, is the number of code
  // digits counted.
  std::fill(energy.energyCount.begin() + 1, energy.energyCount.end(), 0.0F);
  int countedDigits = 0;
  const auto book = [&energy, &countedDigits](std::size_t position, float code) {
    if (isDigitOneToNine(code)) {
      const auto digit = static_cast<std::size_t>(static_cast<int>(code));
      energy.energyMark[digit][position] = true;
      energy.energyCount[digit] += 1;
      ++countedDigits;
    }
  };

  // The sixteen code digits in code order, read where they are stored: the
  // date digits, then the slots of the first, third and fourth working
  // numbers, and the second working number last.
  book(1, birth.dayDigit1);
  book(2, birth.dayDigit2);
  book(3, birth.monthDigit1);
  book(4, birth.monthDigit2);
  book(5, birth.yearDigit1);
  book(6, birth.yearDigit2);
  book(7, birth.yearDigit3);
  book(8, birth.yearDigit4);
  book(9, working.firstTens);
  book(10, working.firstUnits);
  book(11, working.thirdTens);
  book(12, working.thirdUnits);
  book(13, working.fourthTens);
  book(14, working.fourthUnits);
  book(15, working.secondTens);
  book(16, working.secondUnits);

  state.incarnationNumber = static_cast<float>(countedDigits);
}

}  // namespace numerology
