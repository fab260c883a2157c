/*
 * Checks how the nine digit counts are shared out among three groups, from a date through
 * calculateReading to the sums and whole percentages. The digits 1, 4 and 7 go to will, 2, 5 and 8
 * to soul, 3, 6 and 9 to mind. A second test covers the case in which the total to divide by is 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "numerology/calculations.h"
#include "tests/numerology/reading.h"

namespace numerology {
namespace {

using Triple = std::array<float, 3>;

TEST(Balance, DatesGiveTheirSumsAndPercentages) {
  // date, counts of the digits 1-9, incarnation number, will, soul and mind
  // sums, will, soul and mind percentages
  struct Case {
    const char* date;
    std::array<float, 9> counts;
    float incarnation;
    Triple sums, percents;
  };
  // For 15.07.1985 will has 2 + 1 + 2 = 5 of 13 counts, and 100 x 5 / 13 = 38.46 is cut to 38.
  // Because fractions are dropped, a row may total less than 100.
  const Case cases[] = {
      {"15.07.1985", {2, 0, 2, 1, 2, 1, 2, 1, 2}, 13, {5, 3, 5}, {38, 23, 38}},
      {"06.04.1900", {1, 2, 0, 1, 0, 1, 0, 1, 1}, 7, {2, 3, 2}, {28, 42, 28}},
      {"30.10.2000", {1, 1, 1, 0, 0, 1, 0, 0, 0}, 4, {1, 1, 2}, {25, 25, 50}},
      {"10.10.0000", {2, 1, 0, 0, 0, 0, 0, 0, 0}, 3, {2, 1, 0}, {66, 33, 0}},
      {"11.11.1111", {8, 0, 0, 0, 0, 1, 0, 1, 0}, 10, {8, 1, 1}, {80, 10, 10}},
      {"19.12.9999", {5, 1, 1, 2, 0, 0, 1, 0, 6}, 16, {8, 1, 7}, {50, 6, 43}},
  };
  for (const Case& c : cases) {
    ProgramState state = stateForDate(c.date);
    // The second pass reuses the state, so counts that were added to instead of rebuilt would
    // double and fail.
    for (const char* pass : {"first calculation", "repeated calculation"}) {
      calculateReading(state);
      const std::string row = std::string(c.date) + ", " + pass;
      for (std::size_t digit = 1; digit <= 9; ++digit) {
        EXPECT_EQ(state.energy.energyCount[digit], c.counts[digit - 1]) << row << ": count " << digit;
      }
      EXPECT_EQ(state.incarnationNumber, c.incarnation) << row;
      const Balance& b = state.balance;
      // The extra parentheses keep the macro from taking the commas inside the braces as argument
      // separators.
      EXPECT_EQ((Triple{b.willSum, b.soulSum, b.mindSum}), c.sums) << row;
      EXPECT_EQ((Triple{b.willPercent, b.soulPercent, b.mindPercent}), c.percents) << row;
    }
  }
}

// Without a single counted code digit there is nothing to share out: every
// group gets 0 %, whatever an earlier showing held.
TEST(Balance, NoIncarnationGivesZeroPercent) {
  ProgramState state;
  state.birth = {"", 0, 0.5F, 0, 0.25F, 0, 0, 0, 0};
  state.balance = {9, 9, 9, 55, 55, 55};
  calculateReading(state);
  // The checks below are about a zero total, so the test stops here if the entry gives another
  // one.
  ASSERT_EQ(state.incarnationNumber, 0);
  const Balance& b = state.balance;
  EXPECT_EQ((Triple{b.willSum, b.soulSum, b.mindSum}), (Triple{0, 0, 0}));
  EXPECT_EQ((Triple{b.willPercent, b.soulPercent, b.mindPercent}), (Triple{0, 0, 0}));
}

}  // namespace
}  // namespace numerology
