#include <algorithm>
#include <cmath>
#include <cstdint>

#include "console/colours.h"
#include "numerology/calculations.h"
#include "phases/date_items.h"
#include "phases/graph_frame.h"
#include "phases/phases.h"

namespace numerology {

namespace {

// Age 10 years a decade.
constexpr int kDecadeWidth = 50;

constexpr std::uint16_t kSparseDashes = 0xC0C0;
constexpr std::uint16_t kDenseDashes = 0xCCCC;
constexpr std::uint16_t kRareDashes = 0xC000;

// Rows 2 to 20: each label of a digit stands on the row of its level; an empty
// entry is a row without items.
constexpr const char* kLabelRows[] = {
    "  ",   "   9", "",     "   8", "",     "   7", "",     "   6", "",     "   5",
    "   4", "",     "   3", "",     "   2", "",     "   1", "",     "   0",
};

// The pixel row of a level. Only entries outside the digits give a level that
// is not a whole multiple of 30: it goes to the nearest row, and one far
// outside 0-270 is held to a bound that still lies off the screen, so that it
// converts to an int safely.
int levelY(float level) {
  constexpr float kFarOff = 10000;
  return kGraphBottom - static_cast<int>(std::lround(std::clamp(level, -kFarOff, kFarOff)));
}

void showTextRows(Console& console, const ProgramState& state) {
  const BirthData& birth = state.birth;
  console.printText("   Гpафик Уровня Вашего предназначения (рейтинг)     ИМЯ:  ");
  console.printText(birth.name);
  console.newLine();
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

// Rising or level segments are light red, falling ones blue; decade 1 starts
// on the base line and is white, so invisible, when its level is 0.
void drawSegments(Console& console, const ProgramState& state) {
  const auto& level = state.decadeLevel;
  console.drawLine(kGraphLeft, kGraphBottom, kGraphLeft + kDecadeWidth, levelY(level[1]),
                   level[1] != 0 ? kLightRed : kWhite);
  for (std::size_t decade = 2; decade <= 10; ++decade) {
    const int x = kDecadeWidth * static_cast<int>(decade);
    const int colour = level[decade - 1] <= level[decade] ? kLightRed : kBlue;
    console.drawLine(x, levelY(level[decade - 1]), x + kDecadeWidth, levelY(level[decade]), colour);
  }
}

void drawHorizontalGrid(Console& console) {
  for (const int y : {280, 250, 220, 190}) {
    console.drawLine(kGraphLeft, y, kGraphRight, y, kLightGreen, kSparseDashes);
  }
  // Half-way between the digits 4 and 5.
  console.drawLine(kGraphLeft, 175, kGraphRight, 175, kYellow, kDenseDashes);
  for (const int y : {160, 130, 100, 70, 40}) {
    console.drawLine(kGraphLeft, y, kGraphRight, y, kLightGreen, kSparseDashes);
  }
}

void drawVerticalGrid(Console& console) {
  for (int x = kGraphLeft + kDecadeWidth / 2; x <= kGraphRight - kDecadeWidth / 2; x += kDecadeWidth / 2) {
    const bool decadeEnd = (x - kGraphLeft) % kDecadeWidth == 0;
    console.drawLine(x, kGraphBottom, x, kGraphTop, kLightGreen, decadeEnd ? kDenseDashes : kRareDashes);
  }
}

}  // namespace

RunPhase lifeGraph(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;

  console.clearScreen();
  computeDecadeLevels(state);
  console.stepBoundary();
  showTextRows(console, state);
  console.drawFilledBox(kGraphLeft, kGraphBottom, kGraphRight, kGraphTop, 255);
  drawSegments(console, state);
  drawHorizontalGrid(console);
  drawVerticalGrid(console);
  console.setTextColor(kBlue);
  console.inputNumber("");
  return RunPhase::FinalReport;
}

}  // namespace numerology
