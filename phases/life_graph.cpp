/*
 * Shows the life-calendar graph as one phase: works out the decade levels, prints the text rows,
 * draws the frame and curve beside the labels, then waits for input before the final report.
 */
#include "console/colours.h"
#include "numerology/calculations.h"
#include "phases/date_items.h"
#include "phases/graph_frame.h"
#include "phases/phases.h"

namespace numerology {

namespace {

// Rows 2 to 20: each label of a digit stands on the row of its level; an empty
// entry is a row without items.
constexpr const char* kLabelRows[] = {
    "  ",   "   9", "",     "   8", "",     "   7", "",     "   6", "",     "   5",
    "   4", "",     "   3", "",     "   2", "",     "   1", "",     "   0",
};

void showTextRows(Console& console, const ProgramState& state) {
  const BirthData& birth = state.birth;
  console.printText("   Гpафик Уровня Вашего предназначения (рейтинг)     ИМЯ:  ");
  console.printText(birth.name);
  console.newLine();
  // The labels 5 and 4 have no empty row between them: nine steps of 30 pixels make 270, about 17
  // rows of 16 pixels, not 18.
  for (const char* row : kLabelRows) console.printLine(row);
  console.setTextColor(kBlue);
  console.printLine("      0     10    20    30    40     50    60    70     80    90   Возраст");
  console.printText("   ");
  console.printNumber(state.life.yearNumber);
  console.printLine(" Кpасным-восходящий пеpиод-пpогpессия, синим нисходящий-pегpессия");
  console.printText("   Год рождения      Дата рождения:");
  printDayAndMonth(console, birth);
  console.printText("    ИМЯ: ");
  console.printText(birth.name);
  console.newLine();
}

}  // namespace

RunPhase lifeGraph(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;

  console.clearScreen();
  computeDecadeLevels(state);
  // A music-queue event can leave the phase here; runLoop then runs the registered step instead.
  console.stepBoundary();
  showTextRows(console, state);
  drawGraphFrame(console, state.decadeLevel);
  console.setTextColor(kBlue);
  // The number typed is dropped; the prompt only holds the graph on the screen.
  console.inputNumber("");
  return RunPhase::FinalReport;
}

}  // namespace numerology
