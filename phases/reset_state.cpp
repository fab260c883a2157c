#include "phases/phases.h"

namespace numerology {

void resetState(Program& program) {
  program.state = ProgramState{};
  program.musicStep = nullptr;
  program.console.resetMusic();
  // A new reading starts: the one shown before is gone.
  program.console.showReading("", "");
}

}  // namespace numerology
