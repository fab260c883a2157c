#pragma once

#include "phases/program.h"

namespace numerology {

// The phases of a run, in their usual order. Each works on the program and
// returns the phase to run next.
RunPhase titleScreen(Program& program);
RunPhase dataEntry(Program& program);
RunPhase calculation(Program& program);
RunPhase summaryScreen(Program& program);
RunPhase lifeGraph(Program& program);
RunPhase finalReport(Program& program);
RunPhase endDialogue(Program& program);

// The closing step of the summary screen, also the step of the music-queue event.
RunPhase graphQuestionStep(Program& program);

// Zeroes every number and empties every text of the run, resets the player,
// and tells the console that no reading is shown any longer.
void resetState(Program& program);

// Runs the phases from the title screen on until endProgram; returns the exit status.
int runLoop(Program& program);

}  // namespace numerology
