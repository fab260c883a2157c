#include <gtest/gtest.h>

#include <string>

#include "numerology/calculations.h"
#include "tests/numerology/reading.h"

namespace numerology {
namespace {

struct Working {
  float number, tens, units;
};

void expectWorking(const Working& actual, const Working& expected, const std::string& what) {
  EXPECT_EQ(actual.number, expected.number) << what;
  EXPECT_EQ(actual.tens, expected.tens) << what << " tens";
  EXPECT_EQ(actual.units, expected.units) << what << " units";
}

void expectWorkingNumbers(const WorkingNumbers& w, const Working (&expected)[4], const std::string& row) {
  expectWorking({w.firstWorking, w.firstTens, w.firstUnits}, expected[0], row + ": first");
  expectWorking({w.secondWorking, w.secondTens, w.secondUnits}, expected[1], row + ": second");
  expectWorking({w.thirdWorking, w.thirdTens, w.thirdUnits}, expected[2], row + ": third");
  expectWorking({w.fourthWorking, w.fourthTens, w.fourthUnits}, expected[3], row + ": fourth");
}

TEST(WorkingNumbers, DatesGiveTheirWorkingNumbersAndBirthNumber) {
  // date, {number, tens, units} of the first, second, third and fourth working
  // numbers (a number that is not formed stays 0), birth number
  struct Case {
    const char* date;
    Working working[4];
    float birthNumber;
  };
  const Case cases[] = {
      {"15.07.1985", {{36, 3, 6}, {9, 9, 0}, {34, 3, 4}, {7, 7, 0}}, 9},
      {"05.03.1972", {{27, 2, 7}, {9, 9, 0}, {17, 1, 7}, {8, 8, 0}}, 9},
      {"01.04.1985", {{28, 2, 8}, {10, 1, 0}, {26, 2, 6}, {8, 8, 0}}, 10},
      {"01.05.1985", {{29, 2, 9}, {11, 1, 1}, {27, 2, 7}, {9, 9, 0}}, 11},
      {"29.09.1999", {{48, 4, 8}, {12, 1, 2}, {44, 4, 4}, {8, 8, 0}}, 3},
      {"01.01.1964", {{22, 2, 2}, {4, 4, 0}, {20, 2, 0}, {2, 2, 0}}, 22},
      {"01.07.2000", {{10, 1, 0}, {1, 1, 0}, {8, 8, 0}, {0, 0, 0}}, 10},
      {"01.08.2000", {{11, 1, 1}, {2, 2, 0}, {9, 9, 0}, {0, 0, 0}}, 11},
      {"01.06.1985", {{30, 3, 0}, {3, 3, 0}, {28, 2, 8}, {10, 1, 0}}, 3},
      {"01.01.2000", {{4, 4, 0}, {0, 0, 0}, {2, 2, 0}, {0, 0, 0}}, 4},
      {"30.10.2000", {{6, 6, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 6},
      {"30.10.0000", {{4, 4, 0}, {0, 0, 0}, {-2, -2, 0}, {0, 0, 0}}, 4},
      {"19.12.9999", {{49, 4, 9}, {13, 1, 3}, {47, 4, 7}, {11, 1, 1}}, 4},
  };
  for (const Case& c : cases) {
    ProgramState state = stateForDate(c.date);
    for (const char* pass : {"first calculation", "repeated calculation"}) {
      computeWorkingNumbers(state);
      computeBirthNumber(state);
      const std::string row = std::string(c.date) + ", " + pass;
      expectWorkingNumbers(state.working, c.working, row);
      EXPECT_EQ(state.birthNumber, c.birthNumber) << row;
    }
  }
}

// A number that is not formed keeps what it held; the fourth slots are cleared
// whenever the third number is below 10.
TEST(WorkingNumbers, NumbersNotFormedKeepWhatTheyHeld) {
  ProgramState state = stateForDate("01.01.2000");
  state.working.secondWorking = 7;
  state.working.secondTens = 7;
  state.working.secondUnits = 7;
  state.working.fourthWorking = 7;
  state.working.fourthTens = 7;
  state.working.fourthUnits = 7;
  computeWorkingNumbers(state);
  expectWorkingNumbers(state.working, {{4, 4, 0}, {7, 7, 7}, {2, 2, 0}, {7, 0, 0}}, "01.01.2000");
}

TEST(WorkingNumbers, EntriesOutsideTheDigitsGoThroughTheSameSteps) {
  // digits in entry order, working numbers as above, birth number
  struct Case {
    const char* what;
    BirthData birth;
    Working working[4];
    float birthNumber;
  };
  const Case cases[] = {
      // A negative leading day digit meets neither test: the third number
      // stays 0 and sits in its tens slot.
      {"negative dayDigit1", {"", -1, 5, 0, 7, 1, 9, 8, 5}, {{34, 3, 4}, {7, 7, 0}, {0, 0, 0}, {0, 0, 0}}, 7},
      // 32.5 splits into 3 and 2.5; the leading day digit is the 2.5.
      {"fractional dayDigit2",
       {"", 0, 2.5F, 0, 7, 1, 9, 8, 5},
       {{32.5F, 3, 2.5F}, {5.5F, 5.5F, 0}, {27.5F, 2, 7.5F}, {9.5F, 9.5F, 0}},
       5.5F},
      {"fractional dayDigit1", {"", 0.5F, 1.5F, 0, 7, 1, 9, 8, 5}, {{32, 3, 2}, {5, 5, 0}, {31, 3, 1}, {4, 4, 0}}, 5},
      // A two-digit second day digit gives 33, which has no rule of its own.
      {"two-digit dayDigit2", {"", 0, 15, 0, 7, 1, 9, 0, 1}, {{33, 3, 3}, {6, 6, 0}, {3, 3, 0}, {0, 0, 0}}, 6},
      {"negative year digits",
       {"", 0, 1, 0, 1, -9, -9, -9, -9},
       {{-34, -34, 0}, {0, 0, 0}, {-36, -36, 0}, {0, 0, 0}},
       -34},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.birth = c.birth;
    computeWorkingNumbers(state);
    computeBirthNumber(state);
    expectWorkingNumbers(state.working, c.working, c.what);
    EXPECT_EQ(state.birthNumber, c.birthNumber) << c.what;
  }
}

}  // namespace
}  // namespace numerology
