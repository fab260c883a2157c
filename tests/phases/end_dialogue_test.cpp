/*
 * Checks the two closing questions of endDialogue and where each answer leads. A y to the first
 * returns to the title; any other answer brings the repeat question, where y returns to the
 * calculation and the rest end the program. A day of 0 and 0 leaves out the second question. The
 * tests share one table of answers and start from a session with a line already on the screen, so
 * they also show when the phase clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colours.h"
#include "tests/phases/flow_session.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {
namespace {

// Stays on row 1 as long as nothing clears the screen, so the questions are expected from row 2
// on.
constexpr std::string_view kLeftOver = "   the last line of the summary screen";

// A session whose last phase left one line on the screen, in blue, after the
// calculation of the 15th.
struct EndDialogueSession : FlowSession {
  // Sets blue so that a colour chosen by the phase itself would show up, and a day other than 0
  // and 0, without which the repeat question would not be asked.
  EndDialogueSession() {
    console.setTextColor(kBlue);
    console.printLine(kLeftOver);
    program.state.birth.dayDigit1 = 1;
    program.state.birth.dayDigit2 = 5;
  }
};

// typed: the answer line; delivered: the answer as inputText gives it;
// yes: whether it counts as yes.
struct Answer {
  std::string_view typed;
  std::string_view delivered;
  bool yes;
};
// Only a lower-case y counts, after leading spaces are dropped and the text from a comma on is cut
// off. The trailing space in "y " is kept, so that answer is a no.
const Answer kAnswers[] = {
    {"y", "y", true},    {"n", "n", false}, {"Y", "Y", false},  {"yes", "yes", false},
    {"y ", "y ", false}, {"", "", false},   {"  y", "y", true}, {"y,more", "y", true},
};

TEST(EndDialogue, AsksForANewCalculationOneSecondLaterBelowWhatThePhaseBeforeLeft) {
  EndDialogueSession session;
  session.backend.watchFor(kNewCalculationQuestion);

  // Nothing is typed, so the run stops at the first question.
  EXPECT_EQ(session.run(endDialogue), kWaitsForKey);
  session.expectRows(1, {kLeftOver, kNewCalculationQuestion, kAnswerPrompt});
  session.expectBlankFrom(4);
  session.expectColour(1, 3, kBlue);
  ASSERT_TRUE(session.backend.firstSeenAt().has_value());
  EXPECT_DOUBLE_EQ(*session.backend.firstSeenAt(), kOneSecondPause);
}

// A yes must leave an empty screen for the title. With any other answer the run goes on to the
// repeat question and waits there, since the script holds one line only.
TEST(EndDialogue, OnlyAYesToTheNewCalculationClearsTheScreenForTheTitle) {
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(std::string("answer \"") + std::string(answer.typed) + "\"");
    EndDialogueSession session;
    session.typeLines({answer.typed});

    if (answer.yes) {
      EXPECT_EQ(session.run(endDialogue), returns(RunPhase::TitleScreen));
      session.expectBlankFrom(1);
    } else {
      EXPECT_EQ(session.run(endDialogue), kWaitsForKey);
      // Row 3 is the first answer line with its typed text, so the repeat question follows on row
      // 4 without a clear.
      session.expectRows(3, {std::string(kAnswerPrompt) + std::string(answer.typed), kRepeatQuestion, kAnswerPrompt});
    }
    EXPECT_EQ(session.program.state.choiceAnswer, answer.delivered);
  }
}

TEST(EndDialogue, OnlyAYesToTheRepeatClearsTheScreenForTheSameCalculation) {
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(std::string("answer \"") + std::string(answer.typed) + "\"");
    EndDialogueSession session;
    // The n gets past the first question, so the answer under test reaches the second.
    session.typeLines({"n", answer.typed});

    if (answer.yes) {
      EXPECT_EQ(session.run(endDialogue), returns(RunPhase::Calculation));
      session.expectBlankFrom(1);
      EXPECT_EQ(session.program.state.birth.dayDigit1, 1) << "the repeat keeps the data";
      EXPECT_EQ(session.program.state.birth.dayDigit2, 5) << "the repeat keeps the data";
    } else {
      // The program ends from inside the phase, so there is no next phase to compare, and the
      // screen keeps its last lines.
      EXPECT_EQ(session.run(endDialogue), kProgramEnded);
      session.expectRows(4, {kRepeatQuestion, std::string(kAnswerPrompt) + std::string(answer.typed)});
    }
    EXPECT_EQ(session.program.state.repeatAnswer, answer.delivered);
  }
}

TEST(EndDialogue, AfterAZeroDayOnlyYGoesOnAndAnyOtherAnswerEndsWithoutTheRepeatQuestion) {
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(std::string("answer \"") + std::string(answer.typed) + "\"");
    EndDialogueSession session;
    // Replaces the day 15 set by the session, which would bring the repeat question.
    session.program.state.birth.dayDigit1 = 0;
    session.program.state.birth.dayDigit2 = 0;
    session.typeLines({answer.typed});

    EXPECT_EQ(session.run(endDialogue), answer.yes ? returns(RunPhase::TitleScreen) : kProgramEnded);
    // Rows 1 to 3 hold the old line, the question and the answer; a repeat question would appear
    // on row 4.
    if (!answer.yes) session.expectBlankFrom(4);
  }
}

TEST(EndDialogue, OnlyADayOfZeroZeroSkipsTheRepeatQuestion) {
  // dayDigit1, dayDigit2: the day handed over; asksRepeat: whether "n" brings the repeat question.
  struct Case {
    float dayDigit1;
    float dayDigit2;
    bool asksRepeat;
  };
  // One digit other than zero is enough to keep the repeat question, whichever of the two it is.
  // Negative zero compares equal to zero, so -0.0 with 0 still counts as a zero day.
  const Case cases[] = {{0, 0, false}, {0, 7, true}, {1, 0, true}, {-0.0F, 0, false}};
  for (const Case& day : cases) {
    SCOPED_TRACE("day " + std::to_string(day.dayDigit1) + " " + std::to_string(day.dayDigit2));
    EndDialogueSession session;
    session.program.state.birth.dayDigit1 = day.dayDigit1;
    session.program.state.birth.dayDigit2 = day.dayDigit2;
    session.typeLines({"n"});

    EXPECT_EQ(session.run(endDialogue), day.asksRepeat ? kWaitsForKey : kProgramEnded);
    // The outcome alone would not show whether the question was printed before the program ended,
    // so row 4 is read as well.
    EXPECT_EQ(session.row(4), day.asksRepeat ? asDrawn(kRepeatQuestion) : "") << session.screenDump();
  }
}

}  // namespace
}  // namespace numerology::testing
