/*
 * Checks the energy code: sixteen code digits, eight from the date and eight from the slots of the
 * working numbers, are counted by value, marked by position and totalled as the incarnation
 * number. Each test runs the calculation steps on a state and reads the results back through the
 * helpers. One test uses written dates and calculates twice, the other uses entries that are not
 * all single digits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "numerology/calculations.h"
#include "tests/numerology/reading.h"

namespace numerology {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Counts = std::array<float, 9>;

Counts countsOf(const ProgramState& state) {
  Counts counts{};
  for (std::size_t digit = 1; digit <= 9; ++digit) {
    counts[digit - 1] = state.energy.energyCount[digit];
  }
  return counts;
}

// Mark (d, i) is set exactly where code digit i is the digit d.
void expectMarksMatchCodeDigits(const ProgramState& state, const std::string& row) {
  // The expected marks come from the code digits as they now stand in the state, so the working
  // numbers must be computed before this is called. The comparison is exact: 2.5 or NaN equals no
  // digit from 1 to 9, so its position must stay unmarked for all nine.
  const CodeDigits code = codeDigitsOf(state);
  for (std::size_t digit = 1; digit <= 9; ++digit) {
    for (std::size_t position = 1; position <= kCodeDigits; ++position) {
      EXPECT_EQ(state.energy.energyMark[digit][position], code[position - 1] == static_cast<float>(digit))
          << row << ": mark (" << digit << ", " << position << ")";
    }
  }
}

TEST(EnergyCode, DatesGiveTheirCodeDigitsCountsAndIncarnationNumber) {
  // date, the sixteen code digits, counts of the digits 1-9, incarnation number
  struct Case {
    const char* date;
    CodeDigits code;
    Counts counts;
    float incarnation;
  };
  // 11.11.1115 has seven 1s in the date and one each in 12, 10 and 1, its first, third and fourth
  // working numbers: a count of 10. In 30.10.0000 neither the zeros nor the slot holding -2 count,
  // so only 3, 1 and 4 make up its total of 3.
  const Case cases[] = {
      {"15.07.1985", {1, 5, 0, 7, 1, 9, 8, 5, 3, 6, 3, 4, 7, 0, 9, 0}, {2, 0, 2, 1, 2, 1, 2, 1, 2}, 13},
      {"01.06.1961", {0, 1, 0, 6, 1, 9, 6, 1, 2, 4, 2, 2, 4, 0, 6, 0}, {3, 3, 0, 2, 0, 3, 0, 0, 1}, 12},
      {"06.06.1966", {0, 6, 0, 6, 1, 9, 6, 6, 3, 4, 2, 2, 4, 0, 7, 0}, {1, 2, 1, 2, 0, 4, 1, 0, 1}, 12},
      {"01.01.2000", {0, 1, 0, 1, 2, 0, 0, 0, 4, 0, 2, 0, 0, 0, 0, 0}, {2, 2, 0, 1, 0, 0, 0, 0, 0}, 5},
      {"11.11.1115", {1, 1, 1, 1, 1, 1, 1, 5, 1, 2, 1, 0, 1, 0, 3, 0}, {10, 1, 1, 0, 1, 0, 0, 0, 0}, 13},
      {"19.12.9999", {1, 9, 1, 2, 9, 9, 9, 9, 4, 9, 4, 7, 1, 1, 1, 3}, {5, 1, 1, 2, 0, 0, 1, 0, 6}, 16},
      {"30.10.0000", {3, 0, 1, 0, 0, 0, 0, 0, 4, 0, -2, 0, 0, 0, 0, 0}, {1, 0, 1, 1, 0, 0, 0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    ProgramState state = stateForDate(c.date);
    for (const char* pass : {"first calculation", "repeated calculation"}) {
      // The order matters: half of the code digits are the slots that computeWorkingNumbers fills.
      computeWorkingNumbers(state);
      computeBirthNumber(state);
      computeEnergyCode(state);
      const std::string row = std::string(c.date) + ", " + pass;
      EXPECT_EQ(codeDigitsOf(state), c.code) << row;
      EXPECT_EQ(countsOf(state), c.counts) << row;
      EXPECT_EQ(state.incarnationNumber, c.incarnation) << row;
      expectMarksMatchCodeDigits(state, row);
    }
  }
}

TEST(EnergyCode, OnlyCodeDigitsThatAreDigitsOneToNineCount) {
  // digits in entry order, counts of the digits 1-9, incarnation number
  struct Case {
    const char* what;
    BirthData birth;
    Counts counts;
    float incarnation;
  };
  // In the first row only 7, 1, 9, 8, 5, 3 and 2 are whole and within 1-9, so the total is 7; 2.5
  // is not rounded to a neighbour.
  const Case cases[] = {
      // Code digits 0 2.5 0 7 1 9 8 5, 3 2.5, 2 7.5, 9.5 0, 5.5 0.
      {"fractional digit", {"", 0, 2.5F, 0, 7, 1, 9, 8, 5}, {1, 1, 1, 0, 1, 0, 1, 1, 1}, 7},
      // Code digits 0 15 0 7 1 9 0 1, 3 3, 3 0, 0 0, 6 0.
      {"two-digit digit", {"", 0, 15, 0, 7, 1, 9, 0, 1}, {2, 0, 3, 0, 0, 1, 1, 0, 1}, 8},
      // Code digits 0 0.5 0 0.25 0 0 0 0, 0.75 0, -0.25 0, 0 0, 0 0.
      {"no digit at all", {"", 0, 0.5F, 0, 0.25F, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      // Code digits 0 9.5 0 7 -1 9 8 5, 3 7.5, 1 8.5, 9.5 0, 1 0.5.
      {"halves and a negative", {"", 0, 9.5F, 0, 7, -1, 9, 8, 5}, {2, 0, 1, 0, 1, 0, 1, 1, 1}, 7},
      // Code digits 0 3e9 0 7 1 9 8 5, 3e8 0, -3e9 0, 0 0, 3e7 0: far beyond
      // what an int holds.
      {"huge digit", {"", 0, 3e9F, 0, 7, 1, 9, 8, 5}, {1, 0, 0, 0, 1, 0, 1, 1, 1}, 5},
      // Code digits 0 NaN 0 7 1 9 8 5, 0 0, 0 0, 0 0, 0 0: a NaN working number
      // is stored as 0.
      {"not a number", {"", 0, kNaN, 0, 7, 1, 9, 8, 5}, {1, 0, 0, 0, 1, 0, 1, 1, 1}, 5},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.birth = c.birth;
    computeWorkingNumbers(state);
    computeEnergyCode(state);
    // The code digits themselves are not compared here: the last row has a NaN among them, which
    // is unequal even to itself.
    EXPECT_EQ(countsOf(state), c.counts) << c.what;
    EXPECT_EQ(state.incarnationNumber, c.incarnation) << c.what;
    expectMarksMatchCodeDigits(state, c.what);
  }
}

}  // namespace
}  // namespace numerology
