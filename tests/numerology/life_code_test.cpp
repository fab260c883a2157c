#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "numerology/calculations.h"
#include "tests/numerology/reading.h"

namespace numerology {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();

using LifeDigits = std::array<float, 7>;
using DecadeLevels = std::array<float, 10>;

LifeDigits lifeDigitsOf(const ProgramState& state) {
  LifeDigits digits{};
  for (std::size_t k = 1; k <= 7; ++k) {
    digits[k - 1] = state.life.lifeDigit[k];
  }
  return digits;
}

DecadeLevels decadeLevelsOf(const ProgramState& state) {
  DecadeLevels levels{};
  for (std::size_t k = 1; k <= 10; ++k) {
    levels[k - 1] = state.decadeLevel[k];
  }
  return levels;
}

// date or digits, day-and-month number, year number, life product, life
// digits 1-7, decade levels 1-10
struct Case {
  const char* what;
  BirthData birth;
  float dayMonthNumber, yearNumber, lifeProduct;
  LifeDigits lifeDigits;
  DecadeLevels decadeLevels;
};

void expectLifeCode(const Case& c) {
  ProgramState state;
  state.birth = c.birth;
  for (const char* pass : {"first calculation", "repeated calculation"}) {
    computeLifeCode(state);
    computeDecadeLevels(state);
    const std::string row = std::string(c.what) + ", " + pass;
    EXPECT_EQ(state.life.dayMonthNumber, c.dayMonthNumber) << row;
    EXPECT_EQ(state.life.yearNumber, c.yearNumber) << row;
    EXPECT_EQ(state.life.lifeProduct, c.lifeProduct) << row;
    EXPECT_EQ(lifeDigitsOf(state), c.lifeDigits) << row;
    EXPECT_EQ(decadeLevelsOf(state), c.decadeLevels) << row;
  }
}

BirthData birthOf(const char* date) { return stateForDate(date).birth; }

TEST(LifeCode, DatesGiveTheirLifeCodeAndDecadeLevels) {
  const Case cases[] = {
      {"15.07.1985",
       birthOf("15.07.1985"),
       1507,
       1985,
       2991395,
       {5, 9, 3, 1, 9, 9, 2},
       {150, 270, 90, 30, 270, 270, 60, 150, 270, 90}},
      {"11.11.1111",
       birthOf("11.11.1111"),
       1111,
       1111,
       1234321,
       {1, 2, 3, 4, 3, 2, 1},
       {30, 60, 90, 120, 90, 60, 30, 30, 60, 90}},
      {"05.03.1972",
       birthOf("05.03.1972"),
       503,
       1972,
       991916,
       {6, 1, 9, 1, 9, 9, 0},
       {180, 30, 270, 30, 270, 270, 0, 180, 30, 270}},
      {"01.01.2000", birthOf("01.01.2000"), 101, 2000, 202000, {0, 0, 0, 2, 0, 2, 0}, {0, 0, 0, 60, 0, 60, 0, 0, 0, 0}},
      {"10.10.0000", birthOf("10.10.0000"), 1010, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // The eighth digit, 1, is dropped.
      {"31.12.3214",
       birthOf("31.12.3214"),
       3112,
       3214,
       10001968,
       {8, 6, 9, 1, 0, 0, 0},
       {240, 180, 270, 30, 0, 0, 0, 240, 180, 270}},
      // The exact product 17,281,605 is odd and above 2^24: it is held as
      // 17,281,604, the even neighbour, and read from there.
      {"31.11.5555",
       birthOf("31.11.5555"),
       3111,
       5555,
       17281604.0F,
       {4, 0, 6, 1, 8, 2, 7},
       {120, 0, 180, 30, 240, 60, 210, 120, 0, 180}},
      {"31.12.9999",
       birthOf("31.12.9999"),
       3112,
       9999,
       31116888.0F,
       {8, 8, 8, 6, 1, 1, 1},
       {240, 240, 240, 180, 30, 30, 30, 240, 240, 240}},
  };
  for (const Case& c : cases) {
    expectLifeCode(c);
  }
}

TEST(LifeCode, EntriesOutsideTheDigitsGoThroughTheSameFormulas) {
  const Case cases[] = {
      // 0123 x -1: the whole parts drop the fraction toward zero.
      {"product -123",
       {"", 0, 1, 0, 23, 0, 0, 0, -1},
       123,
       -1,
       -123,
       {-3, -2, -1, 0, 0, 0, 0},
       {-90, -60, -30, 0, 0, 0, 0, -90, -60, -30}},
      {"fractional digits",
       {"", 0, 2.5F, 0, 7, 1, 9, 8, 5},
       257,
       1985,
       510145,
       {5, 4, 1, 0, 1, 5, 0},
       {150, 120, 30, 0, 30, 150, 0, 150, 120, 30}},
      // 0101 x 0000.5 = 50.5: the fraction stays with the units digit.
      {"fractional product",
       {"", 0, 1, 0, 1, 0, 0, 0, 0.5F},
       101,
       0.5F,
       50.5F,
       {0.5F, 5, 0, 0, 0, 0, 0},
       {15, 150, 0, 0, 0, 0, 0, 15, 150, 0}},
      // Around 10 x 2^23, where the quotients stop having fractions: 8388607.2
      // is held as 8388607 and 10 x 8388607 as 83886072, so the units digit is
      // 0, not 2; 12345679.2 is held as 12345679 and 10 x 12345679 as
      // 123456792, so that units digit is 0 too.
      {"product below 10 x 2^23",
       {"", 0, 0, 0, 1, 0, 0, 0, 83886072.0F},
       1,
       83886072.0F,
       83886072.0F,
       {0, 7, 0, 6, 8, 8, 3},
       {0, 210, 0, 180, 240, 240, 90, 0, 210, 0}},
      {"product above 10 x 2^23",
       {"", 0, 0, 0, 1, 0, 0, 0, 123456792.0F},
       1,
       123456792.0F,
       123456792.0F,
       {0, 9, 7, 6, 5, 4, 3},
       {0, 270, 210, 180, 150, 120, 90, 0, 270, 210}},
      // Where floats are far apart, the rest of a split can be far from a digit.
      {"product of 3e38",
       {"", 0, 0, 0, 1, 0, 0, 0, 3e38F},
       1,
       3e38F,
       3e38F,
       {0, 0, 0, 0, 0, 0, -0x1p84F},
       {0, 0, 0, 0, 0, 0, -0x1.ep88F, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    expectLifeCode(c);
  }
}

TEST(DecadeLevels, LevelsBeyondTheFloatRangeAreHeldAtTheLargestFloat) {
  ProgramState state;
  state.life.lifeDigit = {0, kMax, -kMax, 1e37F, 5, 0, 0, 0};
  computeDecadeLevels(state);
  const DecadeLevels expected = {kMax, -kMax, 30 * 1e37F, 150, 0, 0, 0, kMax, -kMax, 30 * 1e37F};
  EXPECT_EQ(decadeLevelsOf(state), expected);
}

}  // namespace
}  // namespace numerology
