#pragma once

#include "numerology/program_state.h"

namespace numerology {

// The calculations of a reading. Each reads and writes ProgramState only and
// leaves alone every field that its path does not assign.

struct SplitDigits {
  float high;   // whole part of x / 10, the quotient rounded to float first
  float units;  // x - 10 * high
};
SplitDigits splitDigits(float x);

void computeWorkingNumbers(ProgramState& state);
void computeBirthNumber(ProgramState& state);
void computeEnergyCode(ProgramState& state);
void computeLifeCode(ProgramState& state);
void computeDecadeLevels(ProgramState& state);
void computeBalance(ProgramState& state);

}  // namespace numerology
