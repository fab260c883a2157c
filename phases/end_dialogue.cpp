#include "phases/phases.h"

namespace numerology {

RunPhase endDialogue(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;

  console.delaySeconds(1);
  console.printLine("     НОВЫЙ  РАСЧЕТ ? (y/n)");
  state.choiceAnswer = console.inputText("");
  if (state.choiceAnswer == "y") {
    console.clearScreen();
    return RunPhase::TitleScreen;
  }
  // Both day digits are 0 only when the entry stopped at a zero day.
  if (state.birth.dayDigit1 == 0 && state.birth.dayDigit2 == 0) console.endProgram();

  console.printLine("    Повторить тот же расчет ? (y/n)");
  state.repeatAnswer = console.inputText("");
  if (state.repeatAnswer == "y") {
    console.clearScreen();
    return RunPhase::Calculation;
  }
  console.endProgram();
}

}  // namespace numerology
