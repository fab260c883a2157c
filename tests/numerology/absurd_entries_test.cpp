/*
 * Feeds the whole reading entries so large that float arithmetic overflows, and checks that what
 * gets stored stays finite. Each case puts its digits into a fresh state, runs calculateReading
 * and compares the numbers nearest the entry exactly. After that computedNumbers flattens the
 * state into name and value pairs, so that one loop can test the rest and name the field that
 * failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "numerology/calculations.h"
#include "tests/numerology/reading.h"

namespace numerology {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every number the calculations store, with its name.
std::vector<std::pair<std::string, float>> computedNumbers(const ProgramState& state) {
  const WorkingNumbers& w = state.working;
  const LifeCode& l = state.life;
  const Balance& b = state.balance;
  // The values are copied, so the list must be built after the calculations have run. A field that
  // is not listed here is not checked for finiteness, so a newly stored number needs its own
  // entry.
  std::vector<std::pair<std::string, float>> numbers = {{"firstWorking", w.firstWorking},
                                                        {"firstTens", w.firstTens},
                                                        {"firstUnits", w.firstUnits},
                                                        {"secondWorking", w.secondWorking},
                                                        {"secondTens", w.secondTens},
                                                        {"secondUnits", w.secondUnits},
                                                        {"thirdWorking", w.thirdWorking},
                                                        {"thirdTens", w.thirdTens},
                                                        {"thirdUnits", w.thirdUnits},
                                                        {"fourthWorking", w.fourthWorking},
                                                        {"fourthTens", w.fourthTens},
                                                        {"fourthUnits", w.fourthUnits},
                                                        {"birthNumber", state.birthNumber},
                                                        {"incarnationNumber", state.incarnationNumber},
                                                        {"dayMonthNumber", l.dayMonthNumber},
                                                        {"yearNumber", l.yearNumber},
                                                        {"lifeProduct", l.lifeProduct},
                                                        {"willSum", b.willSum},
                                                        {"soulSum", b.soulSum},
                                                        {"mindSum", b.mindSum},
                                                        {"willPercent", b.willPercent},
                                                        {"soulPercent", b.soulPercent},
                                                        {"mindPercent", b.mindPercent}};
  // These arrays are read from 1, as the digits and decades are numbered; element 0 is skipped.
  for (std::size_t k = 1; k <= 9; ++k) {
    numbers.emplace_back("energyCount " + std::to_string(k), state.energy.energyCount[k]);
  }
  for (std::size_t k = 1; k <= 7; ++k) {
    numbers.emplace_back("lifeDigit " + std::to_string(k), l.lifeDigit[k]);
  }
  for (std::size_t k = 1; k <= 10; ++k) {
    numbers.emplace_back("decadeLevel " + std::to_string(k), state.decadeLevel[k]);
  }
  return numbers;
}

// An overflow is held at the largest float of its sign; overflows of both
// signs meeting in one sum leave nothing meaningful and give 0.
TEST(AbsurdEntries, OverflowsSaturateAndEveryStoredNumberIsFinite) {
  // what, digits in entry order, first working number, day-and-month number,
  // year number, life product
  struct Case {
    const char* what;
    BirthData birth;
    float firstWorking, dayMonthNumber, yearNumber, lifeProduct;
  };
  // In the second row the day-and-month number adds 1000 x -3e38 and 100 x 3e38, which overflow to
  // -infinity and infinity; their sum is NaN, hence 0. The plain digit sum of that row does not
  // overflow: -3e38 + 3e38 + 1 is 1. In the third row both factors still fit a float, but their
  // product, -1e5 x 2^200, does not and is held at -kMax.
  const Case cases[] = {
      {"sum beyond the float range", {"", 0, 3e38F, 0, 3e38F, 0, 0, 0, 0}, kMax, kMax, 0, 0},
      {"overflows of both signs", {"", -3e38F, 3e38F, 0, 0, 0, 0, 0, 1}, 1, 0, 1, 0},
      {"product beyond the float range",
       {"", 0, 0x1p100F, 0, 0, -0x1p100F, 0, 0, 0},
       0,
       100 * 0x1p100F,
       -1000 * 0x1p100F,
       -kMax},
      {"infinite entries", {"", 0, kInf, 0, 1, -kInf, 0, 0, 0}, 0, kMax, -kMax, -kMax},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.birth = c.birth;
    calculateReading(state);
    EXPECT_EQ(state.working.firstWorking, c.firstWorking) << c.what;
    EXPECT_EQ(state.life.dayMonthNumber, c.dayMonthNumber) << c.what;
    EXPECT_EQ(state.life.yearNumber, c.yearNumber) << c.what;
    EXPECT_EQ(state.life.lifeProduct, c.lifeProduct) << c.what;
    // A NaN is unequal to everything and would fail the exact checks above, but later numbers such
    // as the percentages have no expected value here; isfinite rejects both NaN and infinity in
    // them.
    for (const auto& [name, value] : computedNumbers(state)) {
      EXPECT_TRUE(std::isfinite(value)) << c.what << ": " << name << " = " << value;
    }
  }
}

}  // namespace
}  // namespace numerology
