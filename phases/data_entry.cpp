/*
 * Fills the birth data from typed answers and picks the next phase. Name, day, month and year are
 * asked in turn, each digit through one loop that repeats until its rule lets it through. A zero
 * day leads to the end dialogue, a declined year notice starts again from the name, and a declined
 * confirmation goes back to the title screen. Accepted answers go straight into the shared state,
 * so those of an abandoned pass stay there until they are asked again.
 */
#include "console/colours.h"
#include "phases/date_items.h"
#include "phases/entry_rules.h"
#include "phases/phases.h"

namespace numerology {

namespace {

// The last line is the question itself, so the answer is read with an empty prompt right after it.
constexpr const char* kYearNotice[] = {
    "   Внимание! Классический алгоpитм pасчета космических кодов",
    "   Пифагоpа pеально пpавильно pаботает только  до  2000 года.",
    "   Поэтому если Вы желаете пpоизвести pасчет даты pодения",
    "   позже 31.12 1999 года, Вам следует пользоваться пpогpаммами,",
    "   постpоенными на основе Расшиpенного алгоpитма Пифагоpа, созданного",
    "   совpеменными нумеpологами с учетом не 9-ти чисел, а уже 12-ти чисел.",
    "   Однако, pади интеpеса можно пpодолжить pасчет.",
    "   Пpодолжим pасчет ? (y/n?)",
};

// Asks for a digit until the refusal test lets it through; each refusal shows
// its message and asks again on the next line, without clearing the screen.
template <typename Refused>
float askDigitUntilTaken(Console& console, const char* prompt, Refused refused, const char* message) {
  for (;;) {
    // A refused digit is never returned, so the caller's field keeps its old value until a digit
    // is taken.
    const float digit = console.inputNumber(prompt);
    if (!refused(digit)) return digit;
    console.printLine(message);
  }
}

float askDigit(Console& console, const char* prompt, const DigitRule& rule) {
  return askDigitUntilTaken(console, prompt, rule.refuses, rule.message);
}

// Only the second digit is asked again: after a first day digit of 3, a 2 is refused and the loop
// goes on until the digit is at most 1, with the 3 kept.
float askSecondDigit(Console& console, const char* prompt, const PairRule& rule, float firstDigit) {
  return askDigitUntilTaken(
      console, prompt, [&](float digit) { return rule.refuses(firstDigit, digit); }, rule.message);
}

void askName(Program& program) {
  Console& console = program.console;
  program.state.birth.name = console.inputText("   ВВЕДИТЕ ВАШЕ ИМЯ И НАЖМИТЕ ENTER");
  console.clearScreen();
  console.setTextColor(kBlue);
  console.printText("   ИМЯ:   ");
  console.printText(program.state.birth.name);
  console.newLine();
  console.printLine("  ");
  console.setTextColor(kLightRed);
  console.printLine("   ВВЕДИТЕ ЧИСЛО, МЕСЯЦ, ГОД РОЖДЕНИЯ, ПОСЛЕДОВАТЕЛЬНО");
  console.printLine("   ПО ОДНОЙ ЦИФРЕ, КАЖДЫЙ РАЗ НАЖИМАЯ ENTER ");
  console.delaySeconds(1);
}

// False for a day of 00, which ends the entry with its message on the screen.
bool askDay(Program& program) {
  Console& console = program.console;
  BirthData& birth = program.state.birth;
  birth.dayDigit1 =
      askDigit(console, "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ ДАТЫ, ЕСЛИ ДАТА ОДНОЗНАЧНОЕ ЧИСЛО ВВЕДИТЕ 0", kFirstDayDigit);
  console.clearScreen();
  birth.dayDigit2 = askSecondDigit(console, "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ ДАТЫ ", kSecondDayDigit, birth.dayDigit1);
  // The rule for the second digit lets 0 after 0 through, so the pair is tested once both are
  // stored. The two zeros stay in the state, where the end dialogue reads them as an entry that
  // stopped here.
  if (kZeroDay.refuses(birth.dayDigit1, birth.dayDigit2)) {
    console.printLine(kZeroDay.message);
    return false;
  }
  console.clearScreen();
  return true;
}

void askMonth(Program& program) {
  Console& console = program.console;
  BirthData& birth = program.state.birth;
  for (;;) {
    birth.monthDigit1 = askDigit(console, "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ МЕСЯЦА", kFirstMonthDigit);
    console.clearScreen();
    birth.monthDigit2 = askSecondDigit(console, "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ МЕСЯЦА", kSecondMonthDigit, birth.monthDigit1);
    // Unlike a zero day, a zero month does not end the entry: both digits are asked again, with
    // the message left above the repeated question.
    if (!kZeroMonth.refuses(birth.monthDigit1, birth.monthDigit2)) break;
    console.printLine(kZeroMonth.message);
  }
  console.clearScreen();
}

float askYearDigit(Console& console, const char* prompt) { return askDigit(console, prompt, kYearDigit); }

// The notice for a year from 2000 on. False when the user declines to go on,
// and the entry starts again from the name.
bool yearNoticeLetsEntryGoOn(Program& program) {
  Console& console = program.console;
  for (int blank = 0; blank < 3; ++blank) console.printLine(" ");
  const bool noticeShown = bringsYearNotice(program.state.birth.yearDigit1);
  if (noticeShown) {
    for (const char* line : kYearNotice) console.printLine(line);
    // Read only when the notice is shown; otherwise entryAnswer keeps its earlier value.
    program.state.entryAnswer = console.inputText("");
  }
  console.clearScreen();
  // Testing noticeShown matters on a second pass: after an "n" to the notice, a new first year
  // digit of 1 shows none, and the old "n" would otherwise send the entry back again.
  return !(noticeShown && program.state.entryAnswer == "n");
}

void askLastYearDigits(Program& program) {
  Console& console = program.console;
  BirthData& birth = program.state.birth;
  birth.yearDigit2 = askYearDigit(console, "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ ГОДА");
  console.clearScreen();
  birth.yearDigit3 = askYearDigit(console, "   ВВЕДИТЕ ТРЕТЬЮ ЦИФРУ ГОДА");
  console.clearScreen();
  birth.yearDigit4 = askYearDigit(console, "   ВВЕДИТЕ ЧЕТВЕРТУЮ ЦИФРУ ГОДА");
  console.clearScreen();
}

RunPhase confirmation(Program& program) {
  Console& console = program.console;
  const BirthData& birth = program.state.birth;
  console.setTextColor(kLightRed);
  console.printLine("   ВСЕ ДАННЫЕ ВВЕДЕНЫ ПРАВИЛЬНО ? (y/n?)");
  console.setTextColor(kBlue);
  console.printLine(" ");
  console.printText("   ДАТА РОЖДЕНИЯ   ");
  printDayAndMonth(console, birth);
  console.printText("  ");
  printYearDigits(console, birth);
  console.printText("  ИМЯ:  ");
  console.printText(birth.name);
  console.newLine();
  program.state.entryAnswer = console.inputText("");
  // Only an exact "n" rejects the data; any other answer, an empty one included, starts the
  // calculation.
  return program.state.entryAnswer == "n" ? RunPhase::TitleScreen : RunPhase::Calculation;
}

}  // namespace

RunPhase dataEntry(Program& program) {
  for (;;) {
    askName(program);
    // Month and year are not asked after a zero day, so their fields keep what they held.
    if (!askDay(program)) return RunPhase::EndDialogue;
    askMonth(program);
    // Asked apart from the other three year digits, since the notice depends on this one alone and
    // comes before they are typed.
    program.state.birth.yearDigit1 = askYearDigit(program.console, "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ ГОДА");
    if (!yearNoticeLetsEntryGoOn(program)) continue;
    askLastYearDigits(program);
    return confirmation(program);
  }
}

}  // namespace numerology
