#include "numerology/calculations.h"
#include "numerology/float_store.h"
#include "numerology/split_digits.h"

namespace numerology {
namespace {

// A working number of 10 or more is split into tens and units; a smaller one,
// 0 and negatives included, sits whole in the tens slot.
SplitDigits slotsOf(float working) {
  if (working >= 10) {
    return splitDigits(working);
  }
  return {working, 0};
}

}  // namespace

void computeWorkingNumbers(ProgramState& state) {
  const BirthData& birth = state.birth;
  WorkingNumbers& working = state.working;

  working.firstWorking = storeFloat(birth.dayDigit1 + birth.dayDigit2 + birth.monthDigit1 + birth.monthDigit2 +
                                    birth.yearDigit1 + birth.yearDigit2 + birth.yearDigit3 + birth.yearDigit4);
  const SplitDigits first = slotsOf(working.firstWorking);
  working.firstTens = first.high;
  working.firstUnits = first.units;

  // The second working number exists only for a two-digit first one; otherwise
  // its fields keep what they held.
  if (working.firstWorking >= 10) {
    working.secondWorking = storeFloat(working.firstTens + working.firstUnits);
    const SplitDigits second = slotsOf(working.secondWorking);
    working.secondTens = second.high;
    working.secondUnits = second.units;
  }

  // The leading day digit is the tens digit, or the units digit of a one-digit
  // day. A negative tens digit is neither, and the third number keeps its value.
  if (birth.dayDigit1 == 0) {
    working.thirdWorking = storeFloat(working.firstWorking - 2 * birth.dayDigit2);
  } else if (birth.dayDigit1 > 0) {
    working.thirdWorking = storeFloat(working.firstWorking - 2 * birth.dayDigit1);
  }
  const SplitDigits third = slotsOf(working.thirdWorking);
  working.thirdTens = third.high;
  working.thirdUnits = third.units;

  // The fourth working number exists only for a two-digit third one; otherwise
  // its slots are cleared but the number itself keeps what it held.
  if (working.thirdWorking >= 10) {
    working.fourthWorking = storeFloat(working.thirdTens + working.thirdUnits);
    const SplitDigits fourth = slotsOf(working.fourthWorking);
    working.fourthTens = fourth.high;
    working.fourthUnits = fourth.units;
  } else {
    working.fourthTens = 0;
    working.fourthUnits = 0;
  }
}

}  // namespace numerology
