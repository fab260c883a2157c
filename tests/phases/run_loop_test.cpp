/*
 * Runs the whole program loop on typed scripts and checks how a run ends, starts anew or repeats.
 * Each test queues its lines on a FlowSession before runProgram, which gives the exit status, or
 * std::nullopt when the script stops while the program still waits for a key. The session then
 * holds the last screen and the program state for the checks. After the confirmed entry the
 * answers go to the graph question, the new calculation and the repeat, in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/phases/flow_session.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {
namespace {

// The name and the date of a whole run, and its confirmation.
const std::vector<std::string_view> kConfirmedEntry = {"Ivan", "1", "5", "0", "7", "1", "9", "8", "5", "y"};

// The closing entry of the life-calendar graph, Enter alone.
constexpr std::string_view kGraphEntry{};

bool screenShows(const FlowSession& session, std::string_view text) {
  return session.screenDump().find(asDrawn(text)) != std::string::npos;
}

TEST(RunLoop, AWholeRunEndsThroughTheEndQuestionsWithStatusZero) {
  FlowSession session;
  session.typeLines(kConfirmedEntry);
  session.typeLines({"y", kGraphEntry, "n", "n"});

  EXPECT_EQ(session.runProgram(), 0);
  // No key may be left over: a run that ended before the repeat question would leave the last "n"
  // unread.
  EXPECT_EQ(session.backend.keysLeft(), 0U);
  EXPECT_TRUE(screenShows(session, kRepeatQuestion)) << session.screenDump();
  EXPECT_EQ(session.program.state.incarnationNumber, 13) << "the calculation ran on the entered date";
}

TEST(RunLoop, YesToANewCalculationBringsBackTheTitleWithEveryValueReset) {
  FlowSession session;
  session.typeLines(kConfirmedEntry);
  session.typeLines({"y", kGraphEntry, "y"});

  EXPECT_EQ(session.runProgram(), std::nullopt);
  session.expectTitleAtNamePrompt();
  session.expectEveryValueReset();
}

TEST(RunLoop, DecliningTheGraphAsksForANewCalculationOneSecondLaterUnderTheSummary) {
  FlowSession session;
  session.typeLines(kConfirmedEntry);
  constexpr double kGraphAnswerTime = 100;
  // Only the keys typed after this call start at 100, so it must come between the entry and the
  // graph answer. The pause is measured from that time.
  session.backend.typeFrom(kGraphAnswerTime);
  session.typeLines({"n"});
  session.backend.watchFor(kNewCalculationQuestion);

  EXPECT_EQ(session.runProgram(), std::nullopt);
  ASSERT_TRUE(session.backend.firstSeenAt().has_value());
  // The pause counts 18 ticks from the tick under way when the answer came.
  const double pause = *session.backend.firstSeenAt() - kGraphAnswerTime;
  // The tick under way is only partly left, so the pause lies between 17 and 18 ticks, 0.934 to
  // 0.989 seconds.
  EXPECT_GE(pause, 17 / 18.2065);
  EXPECT_LE(pause, kOneSecondPause);

  // Question and prompt are the last two lines, straight under the graph answer.
  int questionRow = 0;
  for (int row = 1; row <= kTextRows; ++row) {
    if (session.row(row) == asDrawn(kNewCalculationQuestion)) questionRow = row;
  }
  // Zero means the question was not found. The row above is read next, so the question must also
  // stand below row 1.
  ASSERT_GT(questionRow, 1) << session.screenDump();
  EXPECT_EQ(session.row(questionRow - 1), asDrawn("? n"));
  EXPECT_EQ(session.row(questionRow + 1), asDrawn(kAnswerPrompt));
}

TEST(RunLoop, YesToTheRepeatShowsTheSummaryAgainForTheSameDataWithoutTheTitle) {
  FlowSession session;
  session.typeLines(kConfirmedEntry);
  // No to the graph, no to a new calculation, yes to the repeat.
  session.typeLines({"n", "n", "y"});

  EXPECT_EQ(session.runProgram(), std::nullopt);
  const BirthData& birth = session.program.state.birth;
  EXPECT_EQ(birth.name, "Ivan");
  EXPECT_EQ(birth.dayDigit2, 5);
  EXPECT_EQ(session.program.state.incarnationNumber, 13);
  EXPECT_TRUE(screenShows(session, "Ivan")) << session.screenDump();
  EXPECT_FALSE(screenShows(session, kNamePrompt)) << session.screenDump();
  EXPECT_FALSE(screenShows(session, kRepeatQuestion)) << "the repeat starts on a cleared screen\n"
                                                      << session.screenDump();
}

TEST(RunLoop, AfterAZeroDayYStartsAfreshAndAnyOtherAnswerEndsAtOnce) {
  // Two sessions, because the first is left waiting at the name prompt. The two zeros are the day
  // digits, and the next line already answers the question that follows them.
  FlowSession afresh;
  afresh.typeLines({"Ivan", "0", "0", "y"});
  EXPECT_EQ(afresh.runProgram(), std::nullopt);
  afresh.expectTitleAtNamePrompt();
  afresh.expectEveryValueReset();

  FlowSession ending;
  ending.typeLines({"Ivan", "0", "0", "n"});
  EXPECT_EQ(ending.runProgram(), 0);
  EXPECT_FALSE(screenShows(ending, kRepeatQuestion)) << ending.screenDump();
}

}  // namespace
}  // namespace numerology::testing
