#include <array>
#include <string>

#include <gtest/gtest.h>

#include "tests/phases/expected_screens.h"
#include "tests/phases/headless_program.h"
#include "tests/phases/screen_expectations.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {

namespace {

using Counts = std::array<float, 9>;

void setCounts(ProgramState& state, const Counts& counts, float incarnationNumber) {
  for (std::size_t digit = 1; digit <= 9; ++digit) state.energy.energyCount[digit] = counts[digit - 1];
  state.incarnationNumber = incarnationNumber;
}

TEST(FinalReport, ShowsEachPercentageBesideItsSumInTheColourOfItsFormula) {
  // counts of the digits 1-9, incarnation number, the will, soul and mind lines
  struct Case {
    Counts counts;
    float incarnationNumber;
    const char* will;
    const char* soul;
    const char* mind;
  };
  const Case cases[] = {
      {{2, 0, 2, 1, 2, 1, 2, 1, 2},
       13,
       "   38 % - ВОЛЯ  -  5  - ЦЕЛЕУСТРЕМЛЕННОСТЬ",
       "   23 % - ДУША  -  3  - ОТНОШЕНИЕ К СЕМЬЕ",
       "   38 % - РАЗУМ -  5  - СТАБИЛЬНОСТЬ"},
      // Cut down, not made to add up to 100.
      {{1, 1, 1, 1, 1, 1, 1, 1, 1},
       9,
       "   33 % - ВОЛЯ  -  3  - ЦЕЛЕУСТРЕМЛЕННОСТЬ",
       "   33 % - ДУША  -  3  - ОТНОШЕНИЕ К СЕМЬЕ",
       "   33 % - РАЗУМ -  3  - СТАБИЛЬНОСТЬ"},
      // Wider numbers move the texts after them right.
      {{10, 0, 0, 0, 0, 0, 0, 0, 0},
       10,
       "   100 % - ВОЛЯ  -  10  - ЦЕЛЕУСТРЕМЛЕННОСТЬ",
       "   0 % - ДУША  -  0  - ОТНОШЕНИЕ К СЕМЬЕ",
       "   0 % - РАЗУМ -  0  - СТАБИЛЬНОСТЬ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.will);
    HeadlessProgram run;
    setCounts(run.program.state, c.counts, c.incarnationNumber);
    EXPECT_EQ(finalReport(run.program), RunPhase::EndDialogue);
    expectRows(run.console.screen(), 16, {{c.will, kBlue}, {c.soul, kLightRed}, {c.mind, kLightGreen}});
  }
}

TEST(FinalReport, ANameOf72CharactersOrMoreMovesTheLaterLinesDown) {
  // length of the name, row of the date line, row of the last text line
  struct Case {
    std::size_t nameLength;
    int dateRow;
    int lastTextRow;
  };
  // 8 characters stand before the name.
  const Case cases[] = {{71, 4, 21}, {72, 5, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a name of " << c.nameLength);
    HeadlessProgram run;
    setBirth(run.program.state.birth, std::string(c.nameLength, 'a'), "15071985");
    finalReport(run.program);
    const Screen& screen = run.console.screen();
    expectRows(screen, c.dateRow, {{"  Дата, месяц и год рождения: 1  5 . 0  7 . 1  9  8  5", kLightRed}});
    expectRows(screen, c.lastTextRow,
               {{"    Судьбы, или Календаpь жизни. Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC .", kBlue}, {"", kNoInk}});
    // The end questions follow below, in blue.
    EXPECT_EQ(run.console.cursorRow(), c.lastTextRow + 2);
    EXPECT_EQ(run.console.textColor(), kBlue);
  }
}

}  // namespace

}  // namespace numerology::testing
