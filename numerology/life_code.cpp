#include <cstddef>

#include "numerology/calculations.h"
#include "numerology/float_store.h"

namespace numerology {

void computeLifeCode(ProgramState& state) {
  const BirthData& birth = state.birth;
  LifeCode& life = state.life;
  life.dayMonthNumber = storeFloat(1000 * birth.dayDigit1 + 100 * birth.dayDigit2 +
                                   10 * birth.monthDigit1 + birth.monthDigit2);
  life.yearNumber = storeFloat(1000 * birth.yearDigit1 + 100 * birth.yearDigit2 +
                               10 * birth.yearDigit3 + birth.yearDigit4);
  // Above 2^24 a float holds only even numbers: an odd product is rounded to
  // a neighbour, ties to even, and the life digits are read from what is held.
  life.lifeProduct = storeFloat(life.yearNumber * life.dayMonthNumber);

  // Units digit first; whatever lies above the seventh digit is dropped.
  float rest = life.lifeProduct;
  for (std::size_t decade = 1; decade <= 7; ++decade) {
    const SplitDigits split = splitDigits(rest);
    life.lifeDigit[decade] = split.units;
    rest = split.high;
  }
}

void computeDecadeLevels(ProgramState& state) {
  // Decades 8 to 10 start the life code over from its first digit.
  for (std::size_t decade = 1; decade <= 10; ++decade) {
    const std::size_t digit = decade <= 7 ? decade : decade - 7;
    state.decadeLevel[decade] = storeFloat(30 * state.life.lifeDigit[digit]);
  }
}

}  // namespace numerology
