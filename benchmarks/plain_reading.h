#pragma once

#include <array>
#include <cstddef>

#include "numerology/program_state.h"

namespace numerology::plain {

// The floor for the calculation benchmark: the reading of a whole-digit date
// written as the plain single-precision loop a person would write for such
// dates, with the same operations in the same order as the calculation, but
// no program state, no marks and no guards for entries outside the digits.

struct Reading {
  std::array<float, 4> working{};  // first, second, third, fourth
  std::array<float, 4> tens{};
  std::array<float, 4> units{};
  float birthNumber = 0;
  std::array<float, 10> energyCount{};  // 1..9
  float incarnationNumber = 0;
  float dayMonthNumber = 0;
  float yearNumber = 0;
  float lifeProduct = 0;
  std::array<float, 8> lifeDigit{};     // 1..7
  std::array<float, 11> decadeLevel{};  // 1..10
  std::array<float, 3> groupSum{};      // will, soul, mind
  std::array<float, 3> groupPercent{};

  bool operator==(const Reading&) const = default;
};

// The whole part by conversion to int, as these numbers are small.
inline void split(float x, float& tens, float& units) {
  tens = static_cast<float>(static_cast<int>(x / 10.0F));
  units = x - 10.0F * tens;
}

inline void splitIfTwoDigits(float x, float& tens, float& units) {
  if (x >= 10) {
    split(x, tens, units);
  } else {
    tens = x;
    units = 0;
  }
}

inline Reading readingOf(const BirthData& b) {
  Reading r;
  auto& [first, second, third, fourth] = r.working;

  first = b.dayDigit1 + b.dayDigit2 + b.monthDigit1 + b.monthDigit2 + b.yearDigit1 + b.yearDigit2 + b.yearDigit3 +
          b.yearDigit4;
  splitIfTwoDigits(first, r.tens[0], r.units[0]);
  if (first >= 10) {
    second = r.tens[0] + r.units[0];
    splitIfTwoDigits(second, r.tens[1], r.units[1]);
  }
  third = first - 2 * (b.dayDigit1 == 0 ? b.dayDigit2 : b.dayDigit1);
  splitIfTwoDigits(third, r.tens[2], r.units[2]);
  if (third >= 10) {
    fourth = r.tens[2] + r.units[2];
    splitIfTwoDigits(fourth, r.tens[3], r.units[3]);
  }

  if (first < 12 || first == 22) {
    r.birthNumber = first;
  } else if (second < 12 || second == 22) {
    r.birthNumber = second;
  } else {
    r.birthNumber = r.tens[1] + r.units[1];
  }

  const float code[] = {b.dayDigit1,  b.dayDigit2,  b.monthDigit1, b.monthDigit2, b.yearDigit1, b.yearDigit2,
                        b.yearDigit3, b.yearDigit4, r.tens[0],     r.units[0],    r.tens[2],    r.units[2],
                        r.tens[3],    r.units[3],   r.tens[1],     r.units[1]};
  for (const float digit : code) {
    if (digit >= 1 && digit <= 9) {
      r.energyCount[static_cast<std::size_t>(digit)] += 1;
    }
  }
  for (std::size_t digit = 1; digit <= 9; ++digit) {
    r.incarnationNumber += r.energyCount[digit];
  }

  r.dayMonthNumber = 1000 * b.dayDigit1 + 100 * b.dayDigit2 + 10 * b.monthDigit1 + b.monthDigit2;
  r.yearNumber = 1000 * b.yearDigit1 + 100 * b.yearDigit2 + 10 * b.yearDigit3 + b.yearDigit4;
  r.lifeProduct = r.yearNumber * r.dayMonthNumber;
  float rest = r.lifeProduct;
  for (std::size_t decade = 1; decade <= 7; ++decade) {
    split(rest, rest, r.lifeDigit[decade]);
  }
  for (std::size_t decade = 1; decade <= 10; ++decade) {
    r.decadeLevel[decade] = 30 * r.lifeDigit[decade <= 7 ? decade : decade - 7];
  }

  const std::array<float, 10>& count = r.energyCount;
  r.groupSum = {count[1] + count[4] + count[7], count[2] + count[5] + count[8], count[3] + count[6] + count[9]};
  for (std::size_t group = 0; group < 3; ++group) {
    r.groupPercent[group] = static_cast<float>(static_cast<int>(100 * (r.groupSum[group] / r.incarnationNumber)));
  }
  return r;
}

}  // namespace numerology::plain
