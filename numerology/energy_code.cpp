#include <array>
#include <cmath>
#include <cstddef>

#include "numerology/calculations.h"
#include "numerology/float_store.h"

namespace numerology {
namespace {

// The sixteen code digits in code order, element 0 unused: the date digits,
// then the slots of the first, third and fourth working numbers, and the
// second working number last.
std::array<float, kCodeDigits + 1> codeDigitsOf(const ProgramState& state) {
  const BirthData& birth = state.birth;
  const WorkingNumbers& working = state.working;
  return {0,
          birth.dayDigit1,
          birth.dayDigit2,
          birth.monthDigit1,
          birth.monthDigit2,
          birth.yearDigit1,
          birth.yearDigit2,
          birth.yearDigit3,
          birth.yearDigit4,
          working.firstTens,
          working.firstUnits,
          working.thirdTens,
          working.thirdUnits,
          working.fourthTens,
          working.fourthUnits,
          working.secondTens,
          working.secondUnits};
}

}  // namespace

void computeEnergyCode(ProgramState& state) {
  const std::array<float, kCodeDigits + 1> codeDigit = codeDigitsOf(state);
  EnergyCode& energy = state.energy;

  // A code digit equals at most one of the digits 1 to 9, and one that is 0,
  // negative, fractional or of two digits equals none. Marks are only ever
  // set: a repeated calculation of the same date sets the same marks again,
  // and only a reset of the state clears them.
  for (std::size_t position = 1; position <= kCodeDigits; ++position) {
    const float code = codeDigit[position];
    if (code >= 1 && code <= 9 && code == std::trunc(code)) {
      energy.energyMark[static_cast<std::size_t>(code)][position] = true;
    }
  }

  float incarnation = 0;
  for (std::size_t digit = 1; digit <= 9; ++digit) {
    int count = 0;
    for (const bool mark : energy.energyMark[digit]) {  // element 0 is never set
      count += mark ? 1 : 0;
    }
    energy.energyCount[digit] = static_cast<float>(count);
    incarnation += energy.energyCount[digit];
  }
  state.incarnationNumber = storeFloat(incarnation);
}

}  // namespace numerology
