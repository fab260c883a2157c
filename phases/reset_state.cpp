/*
 * Puts the program state, the registered step and the console's music back to their starting
 * values.
 */
#include "phases/phases.h"

namespace numerology {

void resetState(Program& program) {
  program.state = ProgramState{};
  program.musicStep = nullptr;
  program.console.resetMusic();
}

}  // namespace numerology
