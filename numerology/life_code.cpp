#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "numerology/calculations.h"
#include "numerology/float_store.h"
#include "numerology/split_digits.h"

namespace numerology {
namespace {

// Units digit first; whatever lies above the seventh digit is dropped.
template <typename Split>
void readLifeDigits(LifeCode& life, Split split) {
  float rest = life.lifeProduct;
  for (std::size_t decade = 1; decade <= 7; ++decade) {
    const SplitDigits digits = split(rest);
    life.lifeDigit[decade] = digits.units;
    rest = digits.high;
  }
}

// Decades 8 to 10 start the life code over from its first digit.
template <typename Store>
void writeDecadeLevels(ProgramState& state, Store store) {
  for (std::size_t decade = 1; decade <= 7; ++decade) {
    state.decadeLevel[decade] = store(30 * state.life.lifeDigit[decade]);
  }
  auto* const firstLevel = state.decadeLevel.begin() + 1;
  std::copy(firstLevel, firstLevel + 3, firstLevel + 7);
}

}  // namespace

void computeLifeCode(ProgramState& state) {
  const BirthData& birth = state.birth;
  LifeCode& life = state.life;
  life.dayMonthNumber =
      storeFloat(1000 * birth.dayDigit1 + 100 * birth.dayDigit2 + 10 * birth.monthDigit1 + birth.monthDigit2);
  life.yearNumber =
      storeFloat(1000 * birth.yearDigit1 + 100 * birth.yearDigit2 + 10 * birth.yearDigit3 + birth.yearDigit4);
  // Above 2^24 a float holds only even numbers: an odd product is rounded to
  // a neighbour, ties to even, and the life digits are read from what is held.
  life.lifeProduct = storeFloat(life.yearNumber * life.dayMonthNumber);

  // A product below kSmallNumberLimit in magnitude, as every date of whole
  // digits gives, has digits that need no guard: as a stored value it is
  // never -0, and each rest after it is a whole number smaller still.
  if (std::fabs(life.lifeProduct) < kSmallNumberLimit) {
    readLifeDigits(life, [](float x) { return splitSmallNumber(x); });
  } else {
    readLifeDigits(life, [](float x) { return splitDigits(x); });
  }
}

void computeDecadeLevels(ProgramState& state) {
  const std::array<float, 8>& digits = state.life.lifeDigit;
  // Life digits below 10 in magnitude, which every date gives, make levels
  // that need no guard: 30 times such a digit is finite, and as a stored
  // value the digit is never -0.
  const auto isSmall = [](float digit) { return std::fabs(digit) < 10; };
  if (std::all_of(digits.begin() + 1, digits.end(), isSmall)) {
    writeDecadeLevels(state, [](float level) { return level; });
  } else {
    writeDecadeLevels(state, [](float level) { return storeFloat(level); });
  }
}

}  // namespace numerology
