#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "numerology/program_state.h"

namespace numerology {

// The heading that the card gives the square.
inline constexpr std::string_view kSquareTitle = "КВАДРАТ  ПИФАГОРА";

// The square of Pythagoras, as readers of such readings know the energy
// counts: three rows of the digits 1 4 7, 2 5 8 and 3 6 9, each cell the digit
// written as often as it is counted, with the number of digits that stand
// along each of its lines.
struct PythagorasSquare {
  std::array<std::array<std::string, 3>, 3> cells;  // [row][column]; "" for a digit not counted
  std::array<int, 3> rowCounts{};
  std::array<int, 3> columnCounts{};
  std::array<int, 2> diagonalCounts{};  // 1-5-9, then 3-5-7
};

// The square of the nine counts. A count is a sum of sixteen marks, so a whole
// number from 0 to 16; throws std::logic_error for any other.
PythagorasSquare pythagorasSquare(const EnergyCode& energy);

// How often the digit 1 to 9 is counted: the length of its cell.
int digitCount(const PythagorasSquare& square, int digit);

// How the table draws a cell: at least leastWidth characters wide and two more
// than the longest cell, and lines lines high, with the digits centred on the
// middle line.
struct SquareCellShape {
  std::size_t leastWidth = 0;
  std::size_t lines = 1;
};

// The square as lines of a box-drawing table, the cells of a row side by side
// and an empty cell shown as "—".
std::vector<std::string> squareTable(const PythagorasSquare& square, SquareCellShape shape);

// Where the lines of counts put their dash: right after the counts, as the
// square's picture has it, or all in one column, as the text has it.
enum class CountsDashes { AfterTheCounts, InOneColumn };

// A line each for the counts along the rows, the columns and the diagonals,
// in the number format of the screens, named by their digits.
std::vector<std::string> squareLineCounts(const PythagorasSquare& square, CountsDashes dashes);

}  // namespace numerology
