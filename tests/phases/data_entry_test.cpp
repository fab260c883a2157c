/*
 * Plays typed lines through the dataEntry phase and checks what the user sees, what lands in the
 * birth data and how the phase ends. A case builds its own DataEntrySession, which has already run
 * titleScreen, queues its script with typeLines and then runs dataEntry once. When a script stops
 * before the phase is finished, run gives kWaitsForKey, and the screen is read at the prompt where
 * the phase stands still. Expected rows are built by joining the prompt constants with the typed
 * text, so a changed prompt is corrected in one place.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/colours.h"
#include "tests/phases/flow_session.h"

namespace numerology::testing {
namespace {

// These stand on rows 3 and 4 of the first screen, under the name and a blank row. They are gone
// once the first day digit is accepted, because the next prompt starts on a cleared screen.
constexpr std::string_view kInstructions[] = {
    "   ВВЕДИТЕ ЧИСЛО, МЕСЯЦ, ГОД РОЖДЕНИЯ, ПОСЛЕДОВАТЕЛЬНО",
    "   ПО ОДНОЙ ЦИФРЕ, КАЖДЫЙ РАЗ НАЖИМАЯ ENTER ",
};

// Each prompt includes the question mark and the space before the typed text, so joined(prompt,
// entry) gives the whole row as it looks after Enter.
constexpr std::string_view kFirstDayPrompt = "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ ДАТЫ, ЕСЛИ ДАТА ОДНОЗНАЧНОЕ ЧИСЛО ВВЕДИТЕ 0? ";
constexpr std::string_view kSecondDayPrompt = "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ ДАТЫ ? ";
constexpr std::string_view kFirstMonthPrompt = "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ МЕСЯЦА? ";
constexpr std::string_view kSecondMonthPrompt = "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ МЕСЯЦА? ";
constexpr std::string_view kFirstYearPrompt = "   ВВЕДИТЕ ПЕРВУЮ ЦИФРУ ГОДА? ";
constexpr std::string_view kSecondYearPrompt = "   ВВЕДИТЕ ВТОРУЮ ЦИФРУ ГОДА? ";
constexpr std::string_view kThirdYearPrompt = "   ВВЕДИТЕ ТРЕТЬЮ ЦИФРУ ГОДА? ";
constexpr std::string_view kFourthYearPrompt = "   ВВЕДИТЕ ЧЕТВЕРТУЮ ЦИФРУ ГОДА? ";

// One text serves two tests: it follows a first day digit above 3, such as 4 or 3.5, and a whole
// day above 31, such as 3 and then 2.
constexpr std::string_view kDayMessage = "   В месяце больше 31 дня не бывает";
constexpr std::string_view kMonthMessage = "   В году больше 12 месяцев не бывает";
constexpr std::string_view kYearMessage = "   Вводите год по одной цифре";
// The two zero messages lead to different places: a zero day ends the phase with EndDialogue,
// while a zero month asks for both month digits again.
constexpr std::string_view kZeroDayMessage = "   Нулевой даты не бывает";
constexpr std::string_view kZeroMonthMessage = "   Нулевого месяца не бывает";

// The eight lines fill rows 5 to 12, which puts the answer prompt on row 13. Adding or removing a
// line here moves the rows that the notice test expects.
const std::vector<std::string_view> kYearNotice = {
    "   Внимание! Классический алгоpитм pасчета космических кодов",
    "   Пифагоpа pеально пpавильно pаботает только  до  2000 года.",
    "   Поэтому если Вы желаете пpоизвести pасчет даты pодения",
    "   позже 31.12 1999 года, Вам следует пользоваться пpогpаммами,",
    "   постpоенными на основе Расшиpенного алгоpитма Пифагоpа, созданного",
    "   совpеменными нумеpологами с учетом не 9-ти чисел, а уже 12-ти чисел.",
    "   Однако, pади интеpеса можно пpодолжить pасчет.",
    "   Пpодолжим pасчет ? (y/n?)",
};

constexpr std::string_view kConfirmationQuestion = "   ВСЕ ДАННЫЕ ВВЕДЕНЫ ПРАВИЛЬНО ? (y/n?)";

// The day of the first dates below, up to the year prompt.
const std::vector<std::string_view> kUpToTheYear = {"Ivan", "1", "5", "0", "7"};

// Two string views cannot be added directly, so both are copied into an owning string. Used inside
// a call to expectRows, that temporary string lives until the call ends, which is as long as the
// view of it is needed.
std::string joined(std::string_view first, std::string_view second) { return std::string(first) + std::string(second); }

std::string nameLine(std::string_view name) { return joined("   ИМЯ:   ", name); }

// Takes the first list by value, so the caller's list, kUpToTheYear for example, stays as it was.
// Only views are copied, so the text behind them must outlive the result; here it comes from
// literals.
std::vector<std::string_view> concatenated(std::vector<std::string_view> lines,
                                           const std::vector<std::string_view>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Lists the digits in the order they are typed. An array compares as a whole, so one EXPECT_EQ
// covers all eight.
std::array<float, 8> digitsOf(const BirthData& birth) {
  return {birth.dayDigit1,  birth.dayDigit2,  birth.monthDigit1, birth.monthDigit2,
          birth.yearDigit1, birth.yearDigit2, birth.yearDigit3,  birth.yearDigit4};
}

// The entry as a run reaches it: below the title banner.
struct DataEntrySession : FlowSession {
  // The title runs before a test can queue any line, so the whole script is left for dataEntry.
  DataEntrySession() { run(titleScreen); }
};

TEST(DataEntry, ShowsTheNameInBlueAndTheInstructionsAndPausesASecondBeforeTheFirstDigit) {
  // typed: the line at the name prompt; stored: the name as inputText delivers it.
  struct Name {
    std::string_view typed;
    std::string_view stored;
  };
  // Leading spaces are dropped and a comma ends the name, so "Ivan, Petrov" is stored as "Ivan";
  // quotation marks keep the comma and are removed themselves. Enter alone stores an empty name.
  const Name names[] = {
      {"Ivan Petrov", "Ivan Petrov"},       {"  Ivan", "Ivan"}, {"Ivan, Petrov", "Ivan"},
      {"\"Ivan, Petrov\"", "Ivan, Petrov"}, {"", ""},
  };
  for (const Name& name : names) {
    SCOPED_TRACE(joined("name line ", name.typed));
    DataEntrySession session;
    session.typeLines({name.typed});
    // The watch has to be set before the run, since the prompt appears while dataEntry is running.
    session.backend.watchFor(kFirstDayPrompt);

    EXPECT_EQ(session.run(dataEntry), kWaitsForKey);
    EXPECT_EQ(session.program.state.birth.name, name.stored);
    // The name prompt and the banner are gone: the name moves to row 1, and the first day prompt
    // lands on row 5.
    session.expectRows(1, {nameLine(name.stored), "  ", kInstructions[0], kInstructions[1], kFirstDayPrompt});
    session.expectBlankFrom(6);
    // Only the name is blue. Row 2 holds nothing but spaces and so has no colour to test, which is
    // why the red range starts at row 3.
    EXPECT_EQ(session.colourOf(1), kBlue);
    session.expectColour(3, 5, kLightRed);
    // Guards the dereference below. A failed ASSERT leaves the whole test, so the remaining names
    // are not tried.
    ASSERT_TRUE(session.backend.firstSeenAt().has_value());
    EXPECT_DOUBLE_EQ(*session.backend.firstSeenAt(), kOneSecondPause);
  }
}

// An accepted digit clears the screen for the next prompt, but a refused one must leave its own
// line in view with the message under it. Each case ends with the refused line, so the run stops
// at the prompt that follows the message.
TEST(DataEntry, ARefusedDigitIsAskedAgainBelowItsMessageWithoutAClear) {
  // leadIn: the lines after the name; entry: the refused line at prompt, on
  // row; promptAgain: the prompt that follows the message.
  struct Refusal {
    const char* what;
    std::vector<std::string_view> leadIn;
    std::string_view prompt;
    std::string_view entry;
    std::string_view message;
    std::string_view promptAgain;
    // The first day digit is asked under the name and the instructions, hence row 5; later prompts
    // stand alone at the top, hence row 1.
    int row;
  };
  // A refusal asks for the same digit again, with month 00 as the exception: it goes back to the
  // first month digit. Day 32 keeps its 3 and repeats only the second digit. Year digits are
  // refused above 9, so 9.5 fails as 10 does.
  const Refusal refusals[] = {
      {"first day digit 4", {}, kFirstDayPrompt, "4", kDayMessage, kFirstDayPrompt, 5},
      {"first day digit 3.5", {}, kFirstDayPrompt, "3.5", kDayMessage, kFirstDayPrompt, 5},
      {"day 32", {"3"}, kSecondDayPrompt, "2", kDayMessage, kSecondDayPrompt, 1},
      {"first month digit 2", {"1", "5"}, kFirstMonthPrompt, "2", kMonthMessage, kFirstMonthPrompt, 1},
      {"month 13", {"1", "5", "1"}, kSecondMonthPrompt, "3", kMonthMessage, kSecondMonthPrompt, 1},
      {"month 00", {"1", "5", "0"}, kSecondMonthPrompt, "0", kZeroMonthMessage, kFirstMonthPrompt, 1},
      {"first year digit 10", {"1", "5", "0", "7"}, kFirstYearPrompt, "10", kYearMessage, kFirstYearPrompt, 1},
      {"second year digit 10", {"1", "5", "0", "7", "1"}, kSecondYearPrompt, "10", kYearMessage, kSecondYearPrompt, 1},
      {"third year digit 9.5",
       {"1", "5", "0", "7", "1", "9"},
       kThirdYearPrompt,
       "9.5",
       kYearMessage,
       kThirdYearPrompt,
       1},
      {"fourth year digit 10",
       {"1", "5", "0", "7", "1", "9", "8"},
       kFourthYearPrompt,
       "10",
       kYearMessage,
       kFourthYearPrompt,
       1},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    DataEntrySession session;
    session.typeLines(concatenated({"Ivan"}, refusal.leadIn));
    session.typeLines({refusal.entry});

    EXPECT_EQ(session.run(dataEntry), kWaitsForKey);
    // Below row 1 the earlier rows must still be there, which shows that the refusal did not clear
    // the screen.
    if (refusal.row > 1) session.expectRows(1, {nameLine("Ivan"), "  ", kInstructions[0], kInstructions[1]});
    session.expectRows(refusal.row, {joined(refusal.prompt, refusal.entry), refusal.message, refusal.promptAgain});
    // The refused line, the message and the new prompt take three rows, so anything further down
    // would be left over or printed twice.
    session.expectBlankFrom(refusal.row + 3);
    session.expectColour(refusal.row, refusal.row + 2, kLightRed);
  }
}

// The scripts end with the last year digit and give no answer to the confirmation, so the run
// stops with the complete date on the screen. Refused digits stay in the script but must appear
// neither in the stored digits nor in the date line.
TEST(DataEntry, EveryDateThatPassesTheTestsReachesTheConfirmationAsTyped) {
  // script: every line typed from the name on; name: the name confirmed;
  // shown: the date as the confirmation shows it; digits: the eight digits stored.
  struct Date {
    const char* what;
    std::vector<std::string_view> script;
    std::string_view name;
    // A number is shown with a space or a minus sign before it and a space after it, so 9 followed
    // by -1 reads " 9 -1 ". A fraction below one loses its leading zero: 0.5 is shown as ".5".
    std::string_view shown;
    std::array<float, 8> digits;
  };
  // The row with -123456789 rests on float precision: between 2^26 and 2^27 neighbouring floats
  // are 8 apart, so the nearest value stored is -123456792. The date line must print that value in
  // full, without an exponent.
  const Date dates[] = {
      {"a plain date",
       {"Ivan", "1", "5", "0", "7", "1", "9", "8", "5"},
       "Ivan",
       " 1  5 . 0  7    1  9  8  5 ",
       {1, 5, 0, 7, 1, 9, 8, 5}},
      {"day 31 in month 02",
       {"Ivan", "3", "1", "0", "2", "1", "9", "9", "0"},
       "Ivan",
       " 3  1 . 0  2    1  9  9  0 ",
       {3, 1, 0, 2, 1, 9, 9, 0}},
      {"day 32 refused at the second digit, the 3 kept",
       {"Ivan", "3", "2", "1", "0", "2", "1", "9", "9", "0"},
       "Ivan",
       " 3  1 . 0  2    1  9  9  0 ",
       {3, 1, 0, 2, 1, 9, 9, 0}},
      {"first day digit 4 refused",
       {"Ivan", "4", "2", "8", "0", "2", "1", "9", "9", "0"},
       "Ivan",
       " 2  8 . 0  2    1  9  9  0 ",
       {2, 8, 0, 2, 1, 9, 9, 0}},
      {"second day digit 15 after 0",
       {"Ivan", "0", "15", "0", "7", "1", "9", "8", "5"},
       "Ivan",
       " 0  15 . 0  7    1  9  8  5 ",
       {0, 15, 0, 7, 1, 9, 8, 5}},
      {"second month digit 15 after 0",
       {"Ivan", "1", "5", "0", "15", "1", "9", "8", "5"},
       "Ivan",
       " 1  5 . 0  15    1  9  8  5 ",
       {1, 5, 0, 15, 1, 9, 8, 5}},
      {"month 13 refused at the second digit",
       {"Ivan", "1", "5", "1", "3", "2", "1", "9", "8", "5"},
       "Ivan",
       " 1  5 . 1  2    1  9  8  5 ",
       {1, 5, 1, 2, 1, 9, 8, 5}},
      {"first month digit 2 refused",
       {"Ivan", "1", "5", "2", "1", "1", "1", "9", "8", "5"},
       "Ivan",
       " 1  5 . 1  1    1  9  8  5 ",
       {1, 5, 1, 1, 1, 9, 8, 5}},
      {"month 00 asks both month digits again",
       {"Ivan", "1", "5", "0", "0", "1", "2", "1", "9", "8", "5"},
       "Ivan",
       " 1  5 . 1  2    1  9  8  5 ",
       {1, 5, 1, 2, 1, 9, 8, 5}},
      {"Enter alone gives 0",
       {"Ivan", "", "7", "", "3", "1", "9", "", ""},
       "Ivan",
       " 0  7 . 0  3    1  9  0  0 ",
       {0, 7, 0, 3, 1, 9, 0, 0}},
      {"year digit 10 refused, -1 accepted",
       {"Ivan", "1", "5", "0", "7", "1", "9", "10", "-1", "5"},
       "Ivan",
       " 1  5 . 0  7    1  9 -1  5 ",
       {1, 5, 0, 7, 1, 9, -1, 5}},
      {"refusals without limit",
       {"Ivan", "1", "5", "0", "7", "12", "10", "99", "1", "9", "8", "5"},
       "Ivan",
       " 1  5 . 0  7    1  9  8  5 ",
       {1, 5, 0, 7, 1, 9, 8, 5}},
      {"negative and fractional digits within the bounds",
       {"Ivan", "-3", "9", "0.5", "4", "1", "9", "8", "5"},
       "Ivan",
       "-3  9 . .5  4    1  9  8  5 ",
       {-3, 9, 0.5F, 4, 1, 9, 8, 5}},
      {"a digit beyond 2^24 shows every digit of the float stored",
       {"Ivan", "-123456789", "5", "0", "7", "1", "9", "8", "5"},
       "Ivan",
       "-123456792  5 . 0  7    1  9  8  5 ",
       {-123456792.0F, 5, 0, 7, 1, 9, 8, 5}},
      {"year notice answered y",
       {"Ivan", "1", "5", "0", "7", "2", "y", "0", "0", "5"},
       "Ivan",
       " 1  5 . 0  7    2  0  0  5 ",
       {1, 5, 0, 7, 2, 0, 0, 5}},
      {"year notice answered N",
       {"Ivan", "1", "5", "0", "7", "2", "N", "0", "1", "0"},
       "Ivan",
       " 1  5 . 0  7    2  0  1  0 ",
       {1, 5, 0, 7, 2, 0, 1, 0}},
      {"year notice answered with Enter alone",
       {"Ivan", "1", "5", "0", "7", "2", "", "0", "0", "0"},
       "Ivan",
       " 1  5 . 0  7    2  0  0  0 ",
       {1, 5, 0, 7, 2, 0, 0, 0}},
      {"first year digit 1.5 brings the notice",
       {"Ivan", "1", "5", "0", "7", "1.5", "y", "9", "8", "5"},
       "Ivan",
       " 1  5 . 0  7    1.5  9  8  5 ",
       {1, 5, 0, 7, 1.5F, 9, 8, 5}},
      {"year notice answered n, everything asked again",
       {"Ivan", "1", "5", "0", "7", "2", "n", "Petr", "2", "8", "0", "2", "1", "9", "9", "0"},
       "Petr",
       " 2  8 . 0  2    1  9  9  0 ",
       {2, 8, 0, 2, 1, 9, 9, 0}},
  };
  for (const Date& date : dates) {
    SCOPED_TRACE(date.what);
    DataEntrySession session;
    session.typeLines(date.script);

    EXPECT_EQ(session.run(dataEntry), kWaitsForKey);
    EXPECT_EQ(digitsOf(session.program.state.birth), date.digits);
    EXPECT_EQ(session.program.state.birth.name, date.name);
    // Built in a named string because the date and the name share one row, and the view passed to
    // expectRows needs text that is still alive.
    const std::string dateLine = joined(joined("   ДАТА РОЖДЕНИЯ   ", date.shown), joined("  ИМЯ:  ", date.name));
    session.expectRows(1, {kConfirmationQuestion, " ", dateLine, kAnswerPrompt});
    session.expectBlankFrom(5);
    EXPECT_EQ(session.colourOf(1), kLightRed);
    session.expectColour(3, 4, kBlue);
  }
}

TEST(DataEntry, ADayOfZeroZeroEndsTheEntryUnderItsMessageAndTheEndQuestionFollowsASecondLater) {
  // what: the case; day: the lines at the two day prompts.
  struct ZeroDay {
    const char* what;
    std::vector<std::string_view> day;
  };
  // Enter alone is read as 0, so both cases must give the same result; only the text after the
  // prompt differs.
  const ZeroDay zeroDays[] = {{"0 and 0", {"0", "0"}}, {"Enter alone twice", {"", ""}}};
  for (const ZeroDay& zeroDay : zeroDays) {
    SCOPED_TRACE(zeroDay.what);
    const std::vector<std::string_view>& day = zeroDay.day;
    DataEntrySession session;
    session.typeLines(concatenated({"Ivan"}, day));

    EXPECT_EQ(session.run(dataEntry), returns(RunPhase::EndDialogue));
    session.expectRows(1, {joined(kSecondDayPrompt, day[1]), kZeroDayMessage});
    session.expectBlankFrom(3);

    // The entry has already spent time on its own pause, so the clock is read here and the second
    // pause is measured from this point.
    const double entryEnded = session.backend.now();
    session.backend.watchFor(kNewCalculationQuestion);
    // The same session goes on, so endDialogue finds the screen, the colour and the zero day just
    // as dataEntry left them.
    EXPECT_EQ(session.run(endDialogue), kWaitsForKey);
    session.expectRows(1, {joined(kSecondDayPrompt, day[1]), kZeroDayMessage, kNewCalculationQuestion, kAnswerPrompt});
    session.expectColour(1, 4, kLightRed);
    ASSERT_TRUE(session.backend.firstSeenAt().has_value());
    // A difference of two clock readings can carry a rounding error, so this needs a tolerance
    // where the first test compares directly.
    EXPECT_NEAR(*session.backend.firstSeenAt() - entryEnded, kOneSecondPause, 1e-9);
  }
}

// Unlike an accepted 0 or 1, the digit 2 does not clear the screen: its line stays on row 1, and
// three blank rows separate it from the notice.
TEST(DataEntry, AFirstYearDigitAboveOneBringsTheNoticeBelowThreeBlankLines) {
  DataEntrySession session;
  session.typeLines(concatenated(kUpToTheYear, {"2"}));

  EXPECT_EQ(session.run(dataEntry), kWaitsForKey);
  session.expectRows(1, {joined(kFirstYearPrompt, "2"), " ", " ", " "});
  session.expectRows(5, kYearNotice);
  session.expectRows(13, {kAnswerPrompt});
  session.expectBlankFrom(14);
  session.expectColour(1, 13, kLightRed);
}

// The answer must be exactly a lower-case n once leading spaces are dropped. "N", "no" and "n "
// with its trailing space all go on to the second year digit, as Enter alone does.
TEST(DataEntry, OnlyNAtTheYearNoticeStartsAgainFromTheNameOnAnEmptyScreen) {
  // firstYearDigit: its line; answer: the line at the notice, if one is
  // typed; waitingAt: the prompt then alone at the top of the screen.
  struct Case {
    std::string_view firstYearDigit;
    // No value means that no notice is expected and nothing is typed for it, which differs from an
    // empty line, where Enter alone answers the notice.
    std::optional<std::string_view> answer;
    std::string_view waitingAt;
  };
  // The notice depends on the first year digit being above 1: 1.5 brings it, while 1, 0 and -1 go
  // straight to the second year digit.
  const Case cases[] = {
      {"2", "n", kNamePrompt},
      {"2", "  n", kNamePrompt},
      {"1.5", "n", kNamePrompt},
      {"2", "y", kSecondYearPrompt},
      {"2", "N", kSecondYearPrompt},
      {"2", "", kSecondYearPrompt},
      {"2", "n ", kSecondYearPrompt},
      {"2", "no", kSecondYearPrompt},
      {"1", std::nullopt, kSecondYearPrompt},
      {"0", std::nullopt, kSecondYearPrompt},
      {"-1", std::nullopt, kSecondYearPrompt},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(
        joined(joined("first year digit ", entry.firstYearDigit), joined(", answer ", entry.answer.value_or("none"))));
    DataEntrySession session;
    session.typeLines(concatenated(kUpToTheYear, {entry.firstYearDigit}));
    if (entry.answer) session.typeLines({*entry.answer});

    EXPECT_EQ(session.run(dataEntry), kWaitsForKey);
    session.expectRows(1, {entry.waitingAt});
    session.expectBlankFrom(2);
    EXPECT_EQ(session.colourOf(1), kLightRed);
    // The restart keeps what was entered until it is typed again.
    EXPECT_EQ(session.program.state.birth.name, "Ivan");
    EXPECT_EQ(session.program.state.birth.dayDigit2, 5);
  }
}

// Anything but a plain n is taken as agreement, an empty line and "x" included, and leads to the
// calculation.
TEST(DataEntry, TheConfirmationAnswerNAloneGoesBackToTheTitle) {
  // typed: the answer line; delivered: as inputText gives it; next: the phase returned.
  struct Answer {
    std::string_view typed;
    std::string_view delivered;
    RunPhase next;
  };
  // "n,o" counts as n because the input ends at the comma, while "n " keeps its trailing space and
  // so does not match.
  const Answer answers[] = {
      {"y", "y", RunPhase::Calculation},   {"n", "n", RunPhase::TitleScreen}, {"  n", "n", RunPhase::TitleScreen},
      {"n,o", "n", RunPhase::TitleScreen}, {"N", "N", RunPhase::Calculation}, {"", "", RunPhase::Calculation},
      {"n ", "n ", RunPhase::Calculation}, {"x", "x", RunPhase::Calculation}, {"yes", "yes", RunPhase::Calculation},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(joined("answer ", answer.typed));
    DataEntrySession session;
    session.typeLines({"Ivan", "1", "5", "0", "7", "1", "9", "8", "5", answer.typed});

    EXPECT_EQ(session.run(dataEntry), returns(answer.next));
    // The answer is kept in the state as delivered, even when it leads back to the title.
    EXPECT_EQ(session.program.state.entryAnswer, answer.delivered);
  }
}

}  // namespace
}  // namespace numerology::testing
