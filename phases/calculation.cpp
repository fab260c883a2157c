/*
 * Runs the working numbers, the birth number and the energy code on the shared state, a step
 * boundary after each, before the summary screen.
 */
#include "numerology/calculations.h"
#include "phases/phases.h"

namespace numerology {

RunPhase calculation(Program& program) {
  ProgramState& state = program.state;
  Console& console = program.console;
  computeWorkingNumbers(state);
  console.stepBoundary();
  computeBirthNumber(state);
  console.stepBoundary();
  computeEnergyCode(state);
  console.stepBoundary();
  return RunPhase::SummaryScreen;
}

}  // namespace numerology
