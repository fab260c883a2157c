#pragma once

#include "numerology/calculations.h"
#include "numerology/program_state.h"

namespace numerology {

// The Calculation phase and the later steps of a run that asks for the graph,
// in the order a run takes them.
inline void calculateReading(ProgramState& state) {
  computeWorkingNumbers(state);
  computeBirthNumber(state);
  computeEnergyCode(state);
  computeLifeCode(state);
  computeDecadeLevels(state);
  computeBalance(state);
}

}  // namespace numerology
