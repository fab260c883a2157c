#include "phases/phases.h"

namespace numerology {

namespace {

RunPhase runPhase(Program& program, RunPhase phase) {
  switch (phase) {
    case RunPhase::TitleScreen: return titleScreen(program);
    case RunPhase::DataEntry: return dataEntry(program);
    case RunPhase::Calculation: return calculation(program);
    case RunPhase::SummaryScreen: return summaryScreen(program);
    case RunPhase::LifeGraph: return lifeGraph(program);
    case RunPhase::FinalReport: return finalReport(program);
    case RunPhase::EndDialogue: return endDialogue(program);
  }
  return RunPhase::EndDialogue;
}

}  // namespace

int runLoop(Program& program) {
  RunPhase phase = RunPhase::TitleScreen;
  bool eventDelivered = false;
  for (;;) {
    try {
      // A delivered event left the phase under way at a step boundary; the
      // registered step picks the next phase instead.
      phase = eventDelivered ? program.musicStep(program) : runPhase(program, phase);
      eventDelivered = false;
    } catch (const MusicEventDelivered&) {
      eventDelivered = true;
    } catch (const ProgramEnded&) {
      return 0;
    }
  }
}

}  // namespace numerology
