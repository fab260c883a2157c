#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "card/pythagoras_square.h"

namespace numerology {

// What the counts of a reading's square tend to say, in Russian: a text for
// each count of each digit and for each of the square's lines, to stand under
// the square. They read a tradition, not a fact, and say so in meaningsNote().

// Counts 0 to 4 of a digit have a text each; 5 and more share one.
inline constexpr int kLastOwnDigitCount = 4;

// The text for count times the digit 1 to 9 in the square, count 0 or more;
// throws std::out_of_range for another digit or a negative count.
std::string_view digitMeaning(int digit, int count);

// The square's eight lines in the card's order: the rows 1-4-7, 2-5-8, 3-6-9,
// the columns 1-2-3, 4-5-6, 7-8-9, the diagonals 1-5-9 and 3-5-7.
inline constexpr std::size_t kSquareLines = 8;

// A line's digits written as "1-4-7", its name, and its text for the number of
// digits along it: a weak total (0 to 2), a middle one (3 to 5) or a strong
// one (6 and more). Each throws std::out_of_range for a line from 8 on, and
// lineMeaning for a negative total.
std::string_view lineCells(std::size_t line);
std::string_view lineName(std::size_t line);
std::string_view lineMeaning(std::size_t line, int total);

// The line that goes under the texts.
std::string_view meaningsNote();

struct DigitMeaning {
  int digit = 0;
  int count = 0;
  std::string_view text;
};

struct LineMeaning {
  std::string_view cells;
  int count = 0;
  std::string_view name;
  std::string_view text;
};

// The texts of one reading: its digits 1 to 9 in order, then its lines in the
// order above, each with the count that chose its text.
struct SquareMeanings {
  std::array<DigitMeaning, 9> digits;
  std::array<LineMeaning, kSquareLines> lines;
};

SquareMeanings squareMeanings(const PythagorasSquare& square);

}  // namespace numerology
