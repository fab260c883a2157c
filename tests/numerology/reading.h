#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "numerology/calculations.h"
#include "numerology/program_state.h"
#include "numerology/readings/whole_calculation.h"

namespace numerology {

// A fresh state, as after a reset, holding the eight digits of a date written
// "dd.mm.yyyy".
inline ProgramState stateForDate(std::string_view date) {
  const auto digit = [&](std::size_t at) { return static_cast<float>(date.at(at) - '0'); };
  ProgramState state;
  state.birth = {std::string{}, digit(0), digit(1), digit(3), digit(4), digit(6), digit(7), digit(8), digit(9)};
  return state;
}

using CodeDigits = std::array<float, kCodeDigits>;

// The code digits in code order: the date digits, then the slots of the
// first, third, fourth and second working numbers.
inline CodeDigits codeDigitsOf(const ProgramState& state) {
  const BirthData& b = state.birth;
  const WorkingNumbers& w = state.working;
  return {b.dayDigit1,  b.dayDigit2,   b.monthDigit1, b.monthDigit2, b.yearDigit1, b.yearDigit2,
          b.yearDigit3, b.yearDigit4,  w.firstTens,   w.firstUnits,  w.thirdTens,  w.thirdUnits,
          w.fourthTens, w.fourthUnits, w.secondTens,  w.secondUnits};
}

}  // namespace numerology
