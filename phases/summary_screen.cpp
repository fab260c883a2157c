#include <string>

#include "console/colours.h"
#include "numerology/calculations.h"
#include "phases/date_items.h"
#include "phases/phases.h"

namespace numerology {

namespace {

constexpr std::size_t kRuleLength = 75;

constexpr const char* kThreeSixesPhrase = "T180 O2 P2 P8 L8 GGG L2 E- P24 P6 L8 FFF D2 D";
// The event fires when the waiting entries fall from this many to one fewer,
// which only phrases piling up on repeated passes can bring about.
constexpr int kEventThreshold = 32;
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

// Exactly three: two or four sixes bring neither the warning nor the phrase.
bool hasThreeSixes(const ProgramState& state) { return state.energy.energyCount[6] == kSixesForWarning; }

// Each count stands under its energy number of the line above.
void showEnergyCode(Console& console, const EnergyCode& energy) {
  for (std::size_t digit = 1; digit <= 9; ++digit) console.printNumber(energy.energyCount[digit]);
  console.printLine("    - Девятизначный код");
}

// Units digit first, over decade 1, so the life product reads backwards.
void showLifeCode(Console& console, const LifeCode& life) {
  for (std::size_t decade = 1; decade <= 7; ++decade) console.printNumber(life.lifeDigit[decade]);
  console.printLine("    - 7-ми значный код");
}

}  // namespace

RunPhase summaryScreen(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;
  const std::string rule(kRuleLength, '*');

  console.clearScreen();
  console.setTextColor(kBlue);
  console.printLine("********************  РЕЗУЛЬТАТ  РАСЧЕТА  *********************************");
  showBirthData(console, state.birth);
  console.printLine(rule);
  console.setTextColor(kLightMagenta);
  console.printLine(" 1  2  3  4  5  6  7  8  9     - Виды энергий");
  console.setTextColor(kBlue);
  showEnergyCode(console, state.energy);
  console.setTextColor(kLightRed);
  console.printNumber(state.birthNumber);
  console.printLine("- Число рождения");
  console.printNumber(state.incarnationNumber);
  console.printLine("- ое Воплощение ");
  console.printLine(rule);

  computeLifeCode(state);
  console.stepBoundary();

  console.setTextColor(kBlue);
  showLifeCode(console, state.life);
  console.printLine(" 1  2  3  4  5  6  7     - десятилетия ( 10,20,30.. лет)");
  console.setTextColor(kLightMagenta);
  console.printLine(rule);
  for (const char* line : kLegend) console.printLine(line);
  console.printLine(rule);
  if (hasThreeSixes(state)) {
    console.setTextColor(kLightRed);
    console.printLine("   У ВАС В ЭНЕРГЕТИЧЕСКОМ КОДЕ 3 ШЕСТЕРКИ !! ВАМ НЕОБХОДИМО");
    console.printLine("   МНОГО РАБОТАТЬ НАД СОБОЙ. ЧИТАЙТЕ РЕКОМОЕНДАЦИИ ВАМ.");
  }

  // On every pass, sixes or not: the reset of a new calculation puts the
  // player back into foreground mode and switches the event off.
  setMusicEvent(program, kEventThreshold, graphQuestionStep);
  console.enableMusicEvent();
  console.playMusic("mb");
  return graphQuestionStep(program);
}

RunPhase graphQuestionStep(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;
  // Background mode: this returns while the phrase plays, and waits only
  // while the queue is full.
  if (hasThreeSixes(state)) console.playMusic(kThreeSixesPhrase);
  console.setTextColor(kBlue);
  console.printLine("      Построить график достигаемого Вами рейтинга предназначения ? (y/n)");
  console.showReading(state.birth.name, writtenBirthDate(state.birth));
  state.choiceAnswer = console.inputText("");
  if (state.choiceAnswer != "y") return RunPhase::EndDialogue;
  console.clearScreen();
  return RunPhase::LifeGraph;
}

}  // namespace numerology
