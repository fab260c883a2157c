#include "numerology/calculations.h"
#include "numerology/float_store.h"

namespace numerology {
namespace {

// 10, 11 and 22 are kept whole; any other number from 12 up is reduced further.
bool isFinalBirthNumber(float working) { return working < 12 || working == 22; }

}  // namespace

void computeBirthNumber(ProgramState& state) {
  const WorkingNumbers& working = state.working;
  if (isFinalBirthNumber(working.firstWorking)) {
    state.birthNumber = working.firstWorking;
  } else if (isFinalBirthNumber(working.secondWorking)) {
    state.birthNumber = working.secondWorking;
  } else {
    state.birthNumber = storeFloat(working.secondTens + working.secondUnits);
  }
}

}  // namespace numerology
