#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "phases/date_items.h"
#include "tests/phases/expected_screens.h"
#include "tests/phases/headless_program.h"
#include "tests/phases/screen_expectations.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {

namespace {

// A summary screen for the date, computed as the run computes it, shown until
// it waits for the graph answer.
void showSummary(HeadlessProgram<>& run, std::string_view name, std::string_view eightDigits) {
  setBirth(run.program.state.birth, name, eightDigits);
  calculation(run.program);
  ASSERT_TRUE(waitsForKeys(run.program, summaryScreen));
}

TEST(SummaryScreen, ShowsTheLifeCodeUnitsDigitFirstOverItsDecades) {
  // date, the life-code line
  struct Case {
    const char* date;
    const char* lifeCode;
  };
  const Case cases[] = {
      {"15071985", " 5  9  3  1  9  9  2     - 7-ми значный код"},
      // A product of six digits ends the line with a zero.
      {"05031972", " 6  1  9  1  9  9  0     - 7-ми значный код"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    HeadlessProgram run;
    showSummary(run, "Anna", c.date);
    expectRows(run.console.screen(), 9,
               {{c.lifeCode, kBlue}, {" 1  2  3  4  5  6  7     - десятилетия ( 10,20,30.. лет)", kBlue}});
  }
}

TEST(SummaryScreen, WarnsAndPlaysThePhraseOnlyForExactlyThreeSixes) {
  // count of sixes, warning and phrase expected
  struct Case {
    float sixes;
    bool warned;
  };
  const Case cases[] = {{2, false}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sixes << " sixes");
    HeadlessProgram run;
    run.program.state.energy.energyCount[6] = c.sixes;
    ASSERT_TRUE(waitsForKeys(run.program, summaryScreen));
    const Screen& screen = run.console.screen();
    if (c.warned) {
      // The question, written on row 24, has moved the screen up one row.
      expectRows(screen, 20,
                 {{kSummaryRule, kLightMagenta},
                  {kFirstWarning, kLightRed},
                  {kSecondWarning, kLightRed},
                  {kGraphQuestion, kBlue},
                  {kPrompt, kBlue}});
      EXPECT_FALSE(run.player.idle()) << "the phrase plays while the question waits";
    } else {
      expectRows(screen, 21, {{kSummaryRule, kLightMagenta}, {kGraphQuestion, kBlue}, {kPrompt, kBlue}, {"", kNoInk}});
      EXPECT_TRUE(run.player.idle());
    }
    // The music set-up runs on every pass.
    EXPECT_TRUE(run.player.backgroundMode());
    EXPECT_EQ(run.program.musicStep, &graphQuestionStep);
  }
}

TEST(SummaryScreen, QueuesThePhraseBeforeTheQuestionIsWritten) {
  // With the queue already full and the event enabled, queueing the phrase
  // raises the event: the step is left before it has written anything.
  HeadlessProgram run;
  run.program.state.energy.energyCount[6] = 3;
  run.console.playMusic("mb");
  run.console.playMusic("T60 L1 CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC");  // one playing, 32 waiting
  setMusicEvent(run.program, 32, graphQuestionStep);
  run.console.enableMusicEvent();

  EXPECT_THROW(graphQuestionStep(run.program), MusicEventDelivered);
  EXPECT_EQ(lastInkedRow(run.console.screen()), 0) << dumpScreen(run.console.screen());
  EXPECT_EQ(run.player.waitingCount(), 32);

  // Without three sixes the question comes at once.
  run.program.state.energy.energyCount[6] = 2;
  ASSERT_TRUE(waitsForKeys(run.program, graphQuestionStep));
  expectRows(run.console.screen(), 1, {{kGraphQuestion, kBlue}, {kPrompt, kBlue}});
}

TEST(SummaryScreen, OnlyALowerCaseYAnswerLeadsToTheGraph) {
  // typed answer, the answer as read, the next phase
  struct Case {
    const char* typed;
    const char* answer;
    RunPhase next;
  };
  const Case cases[] = {
      {"y", "y", RunPhase::LifeGraph},          {"   y", "y", RunPhase::LifeGraph},
      {"y,and more", "y", RunPhase::LifeGraph}, {"Y", "Y", RunPhase::EndDialogue},
      {"yes", "yes", RunPhase::EndDialogue},    {"y ", "y ", RunPhase::EndDialogue},
      {"n", "n", RunPhase::EndDialogue},        {"", "", RunPhase::EndDialogue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "typed \"" << c.typed << "\"");
    HeadlessProgram run;
    run.backend.typeLine(c.typed);
    EXPECT_EQ(summaryScreen(run.program), c.next);
    EXPECT_EQ(run.program.state.choiceAnswer, c.answer);
    const Screen& screen = run.console.screen();
    if (c.next == RunPhase::LifeGraph) {
      EXPECT_EQ(lastInkedRow(screen), 0) << "the graph starts on a cleared screen\n" << dumpScreen(screen);
    } else {
      // The end questions follow below the summary, in blue.
      EXPECT_EQ(readRow(screen, 22), asDrawn(kGraphQuestion)) << dumpScreen(screen);
      EXPECT_EQ(run.console.cursorRow(), 24);
      EXPECT_EQ(run.console.textColor(), kBlue);
    }
  }
}

TEST(SummaryScreen, ALongNameTakesMoreRowsAndMovesTheLaterLinesDown) {
  // length of the name, the row of the rule below the date line
  struct Case {
    std::size_t nameLength;
    int ruleRow;
  };
  // 52 characters stand before the name. A name of 80 starts a row of its
  // own and fills it: the date line takes three rows, the summary no longer
  // fits, and the question moves it up one row.
  const Case cases[] = {{27, 3}, {28, 4}, {79, 4}, {80, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a name of " << c.nameLength);
    HeadlessProgram run;
    showSummary(run, std::string(c.nameLength, 'a'), "15071985");
    expectRows(run.console.screen(), c.ruleRow,
               {{kSummaryRule, kBlue}, {" 1  2  3  4  5  6  7  8  9     - Виды энергий", kLightMagenta}});
  }
}

TEST(SummaryScreen, ThreeSixesWarnAndTheAnswerIsTypedWhileThePhrasePlays) {
  double asked = 0;
  {
    HeadlessProgram run;
    typeReading(run.backend, "Olga", "01061961");
    ASSERT_TRUE(runsOutOfKeys(run.program));
    ASSERT_EQ(run.program.state.energy.energyCount[6], 3);
    asked = run.backend.now();
    const Screen& screen = run.console.screen();
    // The title line has left the top: the question was written on row 24.
    expectRows(screen, 1, {{"  ДАТА РОЖДЕНИЯ   0  1 . 0  6   1  9  6  1     ИМЯ: Olga", kBlue}});
    expectRows(screen, 21,
               {{kFirstWarning, kLightRed}, {kSecondWarning, kLightRed}, {kGraphQuestion, kBlue}, {kPrompt, kBlue}});
    EXPECT_GE(run.player.waitingCount(), 12) << "the phrase of 13 entries is queued";
  }
  {
    // The answer, typed two seconds later while the phrase still plays, is
    // typed on row 24.
    HeadlessProgram run;
    typeReading(run.backend, "Olga", "01061961");
    run.backend.typeFrom(asked + 2);
    run.backend.type("n");
    ASSERT_TRUE(runsOutOfKeys(run.program));
    EXPECT_FALSE(run.player.idle());
    expectRows(run.console.screen(), 23, {{kGraphQuestion, kBlue}, {"? n", kBlue}});
  }
  {
    // Its line end moves the text up once more; the end questions follow.
    HeadlessProgram run;
    typeReading(run.backend, "Olga", "01061961");
    run.backend.typeFrom(asked + 2);
    run.backend.typeLine("n");
    ASSERT_TRUE(runsOutOfKeys(run.program));
    expectRows(run.console.screen(), 19,
               {{kFirstWarning, kLightRed},
                {kSecondWarning, kLightRed},
                {kGraphQuestion, kBlue},
                {"? n", kBlue},
                {kNewCalculationQuestion, kBlue},
                {kPrompt, kBlue}});
  }
}

TEST(SummaryScreen, FourSixesBringNoWarningAndNoSound) {
  HeadlessProgram run;
  typeReading(run.backend, "Olga", "06061966");
  ASSERT_TRUE(runsOutOfKeys(run.program));
  ASSERT_EQ(run.program.state.energy.energyCount[6], 4);
  expectRows(run.console.screen(), 20,
             {{" 9 - Энергия ума                 %     Энергия ума", kLightMagenta},
              {kSummaryRule, kLightMagenta},
              {kGraphQuestion, kBlue},
              {kPrompt, kBlue},
              {"", kNoInk}});
  EXPECT_TRUE(run.player.idle());
  EXPECT_TRUE(run.player.backgroundMode());
}

// The headless backend that keeps each reading the console says the screen shows.
class ReadingBackend : public HeadlessBackend {
 public:
  void showReading(std::string_view name, std::string_view date) override { readings.emplace_back(name, date); }

  std::vector<std::pair<std::string, std::string>> readings;
};

TEST(SummaryScreen, TellsTheBackendItsReadingAtTheQuestionAndTheNextTitleThatNoneIsShown) {
  HeadlessProgram<ReadingBackend> run;
  // The name as the entry keeps it: leading blanks dropped, cut at the comma.
  typeReading(run.backend, "  Ivan, the first", "02031971");
  run.backend.typeLine("n");  // no graph
  run.backend.typeLine("y");  // a new calculation
  ASSERT_TRUE(runsOutOfKeys(run.program));
  using Reading = std::pair<std::string, std::string>;
  EXPECT_EQ(run.backend.readings, (std::vector<Reading>{{"", ""}, {"Ivan", "02.03.1971"}, {"", ""}}));
}

TEST(SummaryScreen, WritesTheDateOnlyWhenEveryDigitIsAWholeOneFromZeroToNine) {
  // a digit put in place of the day's second, the date written
  struct Case {
    float digit;
    const char* written;
  };
  const Case cases[] = {{0, "30.12.2009"},
                        {9, "39.12.2009"},
                        {2.5F, ""},
                        {-1, ""},
                        {10, ""},
                        {-0.0F, "30.12.2009"},
                        {std::numeric_limits<float>::quiet_NaN(), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digit);
    BirthData birth;
    setBirth(birth, "Anna", "30122009");
    birth.dayDigit2 = c.digit;
    EXPECT_EQ(writtenBirthDate(birth), c.written);
  }
}

}  // namespace

}  // namespace numerology::testing
