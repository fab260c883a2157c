#include "console/colours.h"
#include "phases/phases.h"

namespace numerology {

namespace {

constexpr const char* kAsterisks = "   *****************************************************************";

constexpr const char* kBanner[] = {
    "  ",
    kAsterisks,
    "        РАСЧЕТ ДЕВЯТИЗНАЧНОГО И СЕМИЗНАЧНОГО ЖИЗНЕННЫХ КОДОВ ",
    "         ПО АЛГОРИТМУ ПИФАГОРА - (учитывается 4 pабочих числа) ",
    kAsterisks,
    kAsterisks,
    "             Версия програмного продукта 8.3 от 20.11.06",
    "                        Автор   Нарлек Э.Ж.",
    kAsterisks,
    "  ",
    "  ",
};

}  // namespace

RunPhase titleScreen(Program& program) {
  Console& console = program.console;
  console.setGraphicsMode();
  console.clearScreen();
  // Attribute 0 is the background of every screen and the border: bright white.
  console.setPaletteEntry(0, 255);
  resetState(program);
  console.setTextColor(kBlue);
  for (const char* line : kBanner) console.printLine(line);
  // The name prompt follows in light red.
  console.setTextColor(kLightRed);
  return RunPhase::DataEntry;
}

}  // namespace numerology
