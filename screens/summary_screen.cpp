/*
 * Prints the result screen and asks whether to draw the graph, and the answer picks the next
 * phase. summaryScreen expects the birth data and energy counts in the state already and computes
 * the life code itself halfway down. It registers graphQuestionStep as the music step and then
 * calls it directly, so the question is reached either by that call or through runLoop after a
 * delivered event.
 */
#include <string>

#include "app/phases.h"
#include "numerology/calculations.h"

namespace numerology {

namespace {

const std::string kRule(75, '*');

constexpr const char* kThreeSixesPhrase = "T180 O2 P2 P8 L8 GGG L2 E- P24 P6 L8 FFF D2 D";
constexpr int kEventThreshold = 32;
// 3 has an exact float value, so comparing with == is not upset by rounding.
constexpr float kSixesForWarning = 3;

constexpr const char* kLegend[] = {
    " 1 - Собственная энергия (энергия характера)  %  (Энергия здоровья)",
    " 2 - Энергия от природы, биоэнергия  %  (Чувствительность, сексуальность)",
    " 3 - Энергия космоса,            %     Организованность",
    " 4 - Энергия здоровья,           %     Адаптация",
    " 5 - Энергия интуиции,           %     Интуиция, тонкая энергия",
    " 6 - Энергия работоспособности, заземленность   %   Расчетливость, логика",
    " 7 - Энергия таланта,            %     Святость",
    " 8 - Энергия обязательности,     %     Карма",
    " 9 - Энергия ума                 %     Энергия ума",
};

// The index is the digit itself. Equality means that two or four sixes bring neither the warning
// nor the phrase.
bool hasThreeSixes(const ProgramState& state) { return state.energy.energyCount[6] == kSixesForWarning; }

// The date is stored digit by digit, so 15.07.1985 goes out as 1, 5, a point, 0, 7, a space, then
// 1, 9, 8, 5.
void showBirthData(Console& console, const BirthData& birth) {
  console.printText("  ДАТА РОЖДЕНИЯ  ");
  console.printNumber(birth.dayDigit1);
  console.printNumber(birth.dayDigit2);
  console.printText(".");
  console.printNumber(birth.monthDigit1);
  console.printNumber(birth.monthDigit2);
  console.printText(" ");
  console.printNumber(birth.yearDigit1);
  console.printNumber(birth.yearDigit2);
  console.printNumber(birth.yearDigit3);
  console.printNumber(birth.yearDigit4);
  console.printText("    ИМЯ: ");
  console.printText(birth.name);
  console.newLine();
}

// Starts at index 1 so that each count follows the order of the heading printed above it.
void showEnergyCode(Console& console, const ProgramState& state) {
  for (int digit = 1; digit <= 9; ++digit) console.printNumber(state.energy.energyCount[static_cast<std::size_t>(digit)]);
  console.printText("    - Девятизначный код");
  console.newLine();
}

// Reads what computeLifeCode stored, so it must run after that call.
void showLifeCode(Console& console, const ProgramState& state) {
  for (int decade = 1; decade <= 7; ++decade) console.printNumber(state.life.lifeDigit[static_cast<std::size_t>(decade)]);
  console.printText("    - 7-ми значный код");
  console.newLine();
}

}  // namespace

RunPhase summaryScreen(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;

  console.clearScreen();
  console.setTextColor(1);
  console.printLine("********************  РЕЗУЛЬТАТ  РАСЧЕТА  *********************************");
  showBirthData(console, state.birth);
  console.printLine(kRule);
  console.setTextColor(13);
  console.printLine(" 1  2  3  4  5  6  7  8  9     - Виды энергий");
  console.setTextColor(1);
  showEnergyCode(console, state);
  console.setTextColor(12);
  console.printNumber(state.birthNumber);
  console.printLine("- Число рождения");
  console.printNumber(state.incarnationNumber);
  console.printLine("- ое Воплощение ");
  console.printLine(kRule);

  computeLifeCode(state);
  // A delivered music event can leave the phase here by exception; the life code is already in the
  // state by then.
  console.stepBoundary();

  console.setTextColor(1);
  showLifeCode(console, state);
  console.printLine(" 1  2  3  4  5  6  7     - десятилетия ( 10,20,30.. лет)");
  console.setTextColor(13);
  console.printLine(kRule);
  for (const char* line : kLegend) console.printLine(line);
  console.printLine(kRule);
  if (hasThreeSixes(state)) {
    console.setTextColor(12);
    console.printLine("   У ВАС В ЭНЕРГЕТИЧЕСКОМ КОДЕ 3 ШЕСТЕРКИ !! ВАМ НЕОБХОДИМО");
    console.printLine("   МНОГО РАБОТАТЬ НАД СОБОЙ. ЧИТАЙТЕ РЕКОМОЕНДАЦИИ ВАМ.");
  }

  // The step goes in before the event is enabled, because resetState leaves musicStep null and
  // runLoop calls it as soon as an event is delivered.
  setMusicEvent(program, kEventThreshold, graphQuestionStep);
  console.enableMusicEvent();
  console.playMusic("mb");
  return graphQuestionStep(program);
}

// Takes all it needs from program, since runLoop may call it without summaryScreen on the stack.
RunPhase graphQuestionStep(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;
  if (hasThreeSixes(state)) console.playMusic(kThreeSixesPhrase);
  console.setTextColor(1);
  console.printLine("      Построить график достигаемого Вами рейтинга предназначения ? (y/n)");
  state.choiceAnswer = console.inputText("");
  // Just a lowercase "y" leads to the graph; "Y", "yes" or an empty answer ends in the closing
  // dialogue.
  if (state.choiceAnswer != "y") return RunPhase::EndDialogue;
  console.clearScreen();
  return RunPhase::LifeGraph;
}

}  // namespace numerology
