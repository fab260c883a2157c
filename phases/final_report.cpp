/*
 * Prints the report of a run: name and date, incarnation and birth numbers, the nine energy
 * counts, then the shares of will, soul and mind. Most numbers are read from the state as earlier
 * steps left them; the balance alone is computed here, between its legend and its three lines. The
 * text colour is set ahead of the lines it is meant for and carries over from one helper to the
 * next.
 */
#include <string>

#include "console/colours.h"
#include "numerology/calculations.h"
#include "phases/date_items.h"
#include "phases/phases.h"

namespace numerology {

namespace {

void showHeader(Console& console, const ProgramState& state) {
  const BirthData& birth = state.birth;
  console.setTextColor(kBlue);
  console.printLine(std::string(69, '*'));
  console.printLine("  РЕЗУЛЬТАТЫ РАСЧЕТА :   ");
  console.setTextColor(kLightRed);
  console.printText("  ИМЯ:  ");
  console.printText(birth.name);
  console.newLine();
  console.printText("  Дата, месяц и год рождения:");
  printDayAndMonth(console, birth);
  // The helpers add nothing between month and year, so this point completes the day.month.year
  // form.
  console.printText(".");
  printYearDigits(console, birth);
  console.newLine();
  console.printText(" ");
  console.printNumber(state.incarnationNumber);
  console.printLine(" - ое Воплощение");
  console.printText(" ");
  console.printNumber(state.birthNumber);
  console.printLine("  - Число pождения");
  console.printLine(" ");
}

void showEnergyCode(Console& console, const ProgramState& state) {
  console.setTextColor(kBlue);
  console.printLine("   1  2  3  4  5  6  7  8  9  -  Виды энеpгий");
  console.setTextColor(kLightRed);
  console.printText("  ");
  // The counts follow the order of the headings printed above, 1 to 9.
  for (int digit = 1; digit <= 9; ++digit)
    console.printNumber(state.energy.energyCount[static_cast<std::size_t>(digit)]);
  console.printLine(" -  Девятизначный энеpгетический код");
  console.printLine(" ");
}

// One line of the balance: the percentage, then the sum between two texts.
void showShare(Console& console, float percent, const char* group, float sum, const char* meaning) {
  // The number printing adds no wording of its own, so the percent sign and the dashes come with
  // the group and meaning texts.
  console.printText("  ");
  console.printNumber(percent);
  console.printText(group);
  console.printNumber(sum);
  console.printLine(meaning);
}

}  // namespace

RunPhase finalReport(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;
  // A reference, not a copy: computeBalance fills the state further down, and the shares printed
  // after it must show those new values.
  const Balance& balance = state.balance;

  console.clearScreen();
  showHeader(console, state);
  showEnergyCode(console, state);
  console.setTextColor(kBlue);
  console.printLine("  СООТНОШЕНИЕ : ВОЛЯ/ДУША/РАЗУМ");
  console.printLine("  ВОЛЯ=СОБСТВЕННАЯ ЭНЕРГИЯ+ЭНЕРГИЯ ЗДОРОВЬЯ+ЭНЕРГИЯ ТАЛАНТА");
  console.delaySeconds(1);
  console.setTextColor(kLightRed);
  console.printLine("  ДУША=БИОЭНЕРГИЯ+ИНТУИЦИЯ+КАРМА");
  console.setTextColor(kLightGreen);
  console.printLine("  РАЗУМ=ЭНЕРГИЯ КОСМОСА+ЗАЗЕМЛЕННОСТЬ+ЭНЕРГИЯ УМА   ");
  // Has to run before the first showShare, which would otherwise print the sums and percentages
  // held from before.
  computeBalance(state);
  console.stepBoundary();
  console.printLine("  ");
  console.delaySeconds(1);

  // The three shares repeat the colours of their legend lines above: blue, light red, light green.
  console.setTextColor(kBlue);
  showShare(console, balance.willPercent, "% - ВОЛЯ  - ", balance.willSum, " - ЦЕЛЕУСТРЕМЛЕННОСТЬ");
  console.setTextColor(kLightRed);
  showShare(console, balance.soulPercent, "% - ДУША  - ", balance.soulSum, " - ОТНОШЕНИЕ К СЕМЬЕ");
  console.setTextColor(kLightGreen);
  showShare(console, balance.mindPercent, "% - РАЗУМ - ", balance.mindSum, " - СТАБИЛЬНОСТЬ");
  console.printLine("  ");
  console.setTextColor(kBlue);
  console.printLine("    Расшифровку кодов можно прочитать в книге Л.Тервина Знаменик");
  console.printLine("    Судьбы, или Календаpь жизни. Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC .");
  console.printLine("  ");
  // The screen is not cleared here, so the report is still in view when the end dialogue asks its
  // question.
  return RunPhase::EndDialogue;
}

}  // namespace numerology
