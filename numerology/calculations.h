#pragma once

#include "numerology/program_state.h"
#include "numerology/split_digits.h"

namespace numerology {

// The calculations of a reading. Each reads and writes ProgramState only and
// leaves alone every field that its path does not assign.

void computeWorkingNumbers(ProgramState& state);
void computeBirthNumber(ProgramState& state);
void computeEnergyCode(ProgramState& state);
void computeLifeCode(ProgramState& state);
void computeDecadeLevels(ProgramState& state);
void computeBalance(ProgramState& state);

}  // namespace numerology
