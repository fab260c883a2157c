#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/robustness/key_script.h"
#include "tests/robustness/whole_program_run.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {
namespace {

using Lines = std::vector<std::string>;

Lines operator+(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

std::string repeated(std::string_view text, std::size_t times) {
  std::string result;
  for (std::size_t i = 0; i < times; ++i) result += text;
  return result;
}

// 254 blanks, the text, and then keys past the 255th character that the line
// never takes.
std::string afterBlanks(std::string_view text, std::string_view ignoredTail) {
  return std::string(254, ' ') + std::string(text) + repeated(ignoredTail, 45);
}

bool showsRowStartingWith(const Screen& screen, std::string_view text) {
  for (int row = 1; row <= kTextRows; ++row) {
    if (readRow(screen, row).starts_with(asDrawn(text))) return true;
  }
  return false;
}

bool showsSomewhere(const Screen& screen, std::string_view text) {
  return dumpScreen(screen).find(asDrawn(text)) != std::string::npos;
}

// No number that the program shows is ever an infinity or a NaN.
void expectFiniteNumbersOnly(const Screen& screen) {
  for (const std::string_view word : {"inf", "nan"}) {
    EXPECT_FALSE(showsSomewhere(screen, word)) << dumpScreen(screen);
  }
}

RunResult runLines(const Lines& lines) { return runWholeProgram(scriptOfLines(lines)); }

const std::string kLongName(300, 'Z');
const Lines kLongNameRows = {std::string(80, 'Z'), std::string(80, 'Z'), std::string(80, 'Z'), std::string(15, 'Z')};

void expectRowsFrom(const Screen& screen, int first, const Lines& rows, std::string_view step) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(readRow(screen, first + static_cast<int>(i)), asDrawn(rows[i])) << "after " << step << "\n"
                                                                              << dumpScreen(screen);
  }
}

// Lines of 300 keys at every prompt of a run, repeat included: each keeps its
// first 255 characters, and what it says is read from those alone. The long
// name makes every later screen move up, so each stop is told by a row that
// only it shows.
TEST(InputExtremes, LinesLongerThan255CharactersAtEveryPromptKeepTheirFirst255) {
  struct Step {
    const char* prompt;
    std::string line;
    std::string nextShows;  // the start of a row of the screen at the next prompt
  };
  const std::vector<Step> steps = {
      {"name", kLongName, "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ ДАТЫ, ЕСЛИ ДАТА ОДНОЗНАЧНОЕ ЧИСЛО ВВЕДИТЕ 0? "},
      // Each digit is read from its first 255 characters; the keys after them
      // would make a refused or a different number.
      {"first day digit", afterBlanks("2", "5"), "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ ДАТЫ ? "},
      {"second day digit", std::string(254, '0') + "9" + repeated("9", 45), "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ МЕСЯЦА? "},
      {"first month digit", std::string(255, '0') + repeated("5", 45), "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ МЕСЯЦА? "},
      {"second month digit", afterBlanks("7", "x"), "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ ГОДА? "},
      {"first year digit", "2" + std::string(254, ' ') + repeated("9", 45), "   Пpодолжим pасчет ? (y/n?)"},
      // Trailing blanks belong to the answer: "n" and 254 blanks is no "n",
      // and the entry goes on.
      {"year notice question", "n" + std::string(299, ' '), "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ ГОДА? "},
      {"second year digit", "9e" + std::string(253, '0') + repeated("9", 45), "   ВВЕДИТЕ ТРЕТЬЮ ЦИФРУ ГОДА? "},
      {"third year digit", afterBlanks("8", "8"), "   ВВЕДИТЕ ЧЕТВЕРТУЮ ЦИФРУ ГОДА? "},
      {"fourth year digit", afterBlanks("5", "5"), "   ДАТА РОЖДЕНИЯ    2  9 . 0  7    2  9  8  5   ИМЯ:"},
      // 255 letters y are no "y", but like every answer other than "n" they
      // go on to the calculation.
      {"confirmation", std::string(300, 'y'),
       "      Построить график достигаемого Вами рейтинга предназначения ? (y/n)"},
      // Leading blanks are dropped: the 255th character alone is "y".
      // The long name moves the graph's rows up under its box; the level
      // labels still show on its left.
      {"graph question", afterBlanks("y", "es"), "   4"},
      {"closing entry of the graph", std::string(300, '9'), "  ДУША=БИОЭНЕРГИЯ+ИНТУИЦИЯ+КАРМА"},
      {"new-calculation question", "y" + std::string(299, ' '), "    Повторить тот же расчет ? (y/n)"},
      // A comma ends the answer.
      {"repeat question", afterBlanks("y", ","),
       "      Построить график достигаемого Вами рейтинга предназначения ? (y/n)"},
      {"graph question of the repeat", std::string(300, 'n'), "     НОВЫЙ  РАСЧЕТ ? (y/n)"},
      // Within quotes the comma is kept, but the text is no "y" either.
      {"new-calculation question after the repeat", "\"y," + std::string(297, 'y'),
       "    Повторить тот же расчет ? (y/n)"},
  };

  Lines typed;
  for (const Step& step : steps) {
    typed.push_back(step.line);
    const RunResult result = runLines(typed);
    ASSERT_EQ(result.ending, RunResult::Ending::WaitingForInput) << "after the " << step.prompt;
    EXPECT_TRUE(showsRowStartingWith(result.screen, step.nextShows)) << "after the " << step.prompt << "\n"
                                                                     << dumpScreen(result.screen);
    expectFiniteNumbersOnly(result.screen);
  }
  expectRowsFrom(runLines({kLongName}).screen, 2, kLongNameRows, "the name");
  // On the confirmation the name starts a row of its own after the date.
  const Lines nameAndDate(typed.begin(), typed.begin() + 10);
  expectRowsFrom(runLines(nameAndDate).screen, 4, kLongNameRows, "the fourth year digit");

  // The last answer is a comma alone, an empty text: the program ends.
  typed.push_back(std::string(300, ','));
  EXPECT_EQ(runLines(typed).ending, RunResult::Ending::EndedWithStatusZero);
}

const Lines kUpToTheSecondDayDigit = {"Ivan", "1"};
const Lines kRestOfTheDate = {"0", "7", "1", "9", "8", "5"};

// Entries that are no plain digit, typed at the second day digit, which
// takes any number after a first digit 1; the confirmation shows what they
// were read as, and the first day digit (at most 3) refuses the large ones.
TEST(InputExtremes, OddNumbersAreReadAsTheConfirmationShowsThem) {
  struct Case {
    const char* entry;
    const char* shown;  // by printNumber, at the second day digit
    bool refusedAsFirstDayDigit;
  };
  const std::vector<Case> cases = {
      // entry     shown                                        refused as a first day digit
      {"1e39", " 340282346638528859811704183484516925440 ", true},  // saturates at the largest float
      {"-1e39", "-340282346638528859811704183484516925440 ", false},
      {"1e-50", " 0 ", false},  // below the smallest float: 0
      {".", " 0 ", false},
      {"-", " 0 ", false},
      {"e5", " 0 ", false},
      {"1d3", " 1000 ", true},
      {"  +7x", " 7 ", true},
      {"", " 0 ", false},
  };
  for (const Case& c : cases) {
    const RunResult confirmation = runLines(kUpToTheSecondDayDigit + Lines{c.entry} + kRestOfTheDate);
    EXPECT_TRUE(readRow(confirmation.screen, 3)
                    .starts_with(asDrawn(std::string("   ДАТА РОЖДЕНИЯ    1 ") + c.shown + ". 0  7")))
        << "entry \"" << c.entry << "\"\n"
        << dumpScreen(confirmation.screen);

    const RunResult firstDigit = runLines({"Ivan", c.entry});
    EXPECT_EQ(showsRowStartingWith(firstDigit.screen, "   В месяце больше 31 дня не бывает"), c.refusedAsFirstDayDigit)
        << "entry \"" << c.entry << "\"\n"
        << dumpScreen(firstDigit.screen);
  }
}

// Dates that only absurd entries make, through the calculation and every
// screen: the numbers saturate at the largest float and are shown in full,
// never as an infinity, and the balance of a code without digits is 0 %.
TEST(InputExtremes, AbsurdDatesGoThroughEveryScreenWithTheseResults) {
  const std::string largest = "340282346638528859811704183484516925440";
  struct Case {
    const char* date;  // what was typed
    Lines digits;
    // What the summary shows:
    std::string energyCode;
    std::string birthNumber;
    std::string incarnationNumber;
    std::string lifeCode;
    // and the balance of the final report.
    Lines balance;
  };
  const std::vector<Case> cases = {
      {"second day digit 1e39",
       {"1", "1e39", "0", "7", "1", "9", "8", "5"},
       " 2  0  0  0  1  0  1  1  1     - Девятизначный код",
       " 3402823593150348620939981984515489792 - Число рождения",
       " 6 - ое Воплощение ",
       " 0  0  0  0  0  0  0     - 7-ми значный код",
       {"   50 % - ВОЛЯ  -  3  - ЦЕЛЕУСТРЕМЛЕННОСТЬ", "   33 % - ДУША  -  2  - ОТНОШЕНИЕ К СЕМЬЕ",
        "   16 % - РАЗУМ -  1  - СТАБИЛЬНОСТЬ"}},
      {"first day digit -1e39",
       {"-1e39", "5", "0", "7", "1", "9", "8", "5"},
       " 1  0  0  0  2  0  1  1  1     - Девятизначный код",
       "-" + largest + " - Число рождения",
       " 6 - ое Воплощение ",
       " 0  0  0  0  0  0  0     - 7-ми значный код",
       {"   33 % - ВОЛЯ  -  2  - ЦЕЛЕУСТРЕМЛЕННОСТЬ", "   50 % - ДУША  -  3  - ОТНОШЕНИЕ К СЕМЬЕ",
        "   16 % - РАЗУМ -  1  - СТАБИЛЬНОСТЬ"}},
      {"second month digit 1d3 after 0",
       {"1", "5", "0", "1d3", "1", "9", "8", "5"},
       " 3  0  0  0  2  0  1  1  3     - Девятизначный код",
       " 12 - Число рождения",
       " 10 - ое Воплощение ",
       " 0  0  5  2  6  9  4     - 7-ми значный код",  // 2500 x 1985 = 4,962,500
       {"   40 % - ВОЛЯ  -  4  - ЦЕЛЕУСТРЕМЛЕННОСТЬ", "   30 % - ДУША  -  3  - ОТНОШЕНИЕ К СЕМЬЕ",
        "   30 % - РАЗУМ -  3  - СТАБИЛЬНОСТЬ"}},
      {"every digit -1e39",
       Lines(8, "-1e39"),
       " 0  0  0  0  0  0  0  0  0     - Девятизначный код",
       "-" + largest + " - Число рождения",
       " 0 - ое Воплощение ",
       " 0  0  0  0  0  0  0     - 7-ми значный код",
       {"   0 % - ВОЛЯ  -  0  - ЦЕЛЕУСТРЕМЛЕННОСТЬ", "   0 % - ДУША  -  0  - ОТНОШЕНИЕ К СЕМЬЕ",
        "   0 % - РАЗУМ -  0  - СТАБИЛЬНОСТЬ"}},
  };
  for (const Case& c : cases) {
    const Lines summary = Lines{"Ivan"} + c.digits + Lines{"y"};
    const RunResult atGraphQuestion = runLines(summary);
    for (const std::string& row : {c.energyCode, c.birthNumber, c.incarnationNumber, c.lifeCode}) {
      EXPECT_TRUE(showsRowStartingWith(atGraphQuestion.screen, row)) << c.date << ": no row \"" << row << "\"\n"
                                                                     << dumpScreen(atGraphQuestion.screen);
    }
    const RunResult atGraphEntry = runLines(summary + Lines{"y"});
    const RunResult atNewCalculation = runLines(summary + Lines{"y", ""});
    for (const std::string& row : c.balance) {
      EXPECT_TRUE(showsRowStartingWith(atNewCalculation.screen, row)) << c.date << ": no row \"" << row << "\"\n"
                                                                      << dumpScreen(atNewCalculation.screen);
    }
    for (const RunResult* stop : {&atGraphQuestion, &atGraphEntry, &atNewCalculation}) {
      EXPECT_EQ(stop->ending, RunResult::Ending::WaitingForInput) << c.date;
      expectFiniteNumbersOnly(stop->screen);
    }
    EXPECT_EQ(runLines(summary + Lines{"y", "", "n", "n"}).ending, RunResult::Ending::EndedWithStatusZero) << c.date;
  }
}

}  // namespace
}  // namespace numerology::testing
