#pragma once

#include "console/console.h"
#include "numerology/program_state.h"
#include "phases/run_phase.h"

namespace numerology {

struct Program;

// A phase, and the step that the music-queue event runs: each works on the
// program and returns the phase to run next.
using PhaseStep = RunPhase (*)(Program&);

// What every phase works on: the one ProgramState of the run, the console, and
// the step registered for the music-queue event.
struct Program {
  explicit Program(Console& programConsole) : console(programConsole) {}

  ProgramState state;
  Console& console;
  PhaseStep musicStep = nullptr;
};

// Registers the step that the music-queue event runs, with its threshold.
inline void setMusicEvent(Program& program, int threshold, PhaseStep step) {
  program.musicStep = step;
  program.console.setMusicEvent(threshold);
}

}  // namespace numerology
