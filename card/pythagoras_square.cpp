/*
 * Turns nine energy counts into a 3 by 3 square of repeated digits with totals along its lines,
 * and renders both as lines of text. pythagorasSquare checks the counts and fills cells and totals
 * in one pass; the other functions only read the finished square. A digit's count is kept as the
 * length of its cell, so code that alters a cell must alter the totals with it.
 */
#include "card/pythagoras_square.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "console/screen/number_format.h"

namespace numerology {

namespace {

constexpr std::size_t kSide = 3;
constexpr std::string_view kEmptyCell = "—";

// Rows 1 4 7 / 2 5 8 / 3 6 9: the digits run down the columns.
std::size_t digitAt(std::size_t row, std::size_t column) { return kSide * column + row + 1; }

int wholeCount(const EnergyCode& energy, std::size_t digit) {
  const float count = energy.energyCount[digit];
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  // Past this check the cast to int loses nothing.
  if (!(count >= 0 && count <= kCodeDigits) || count != std::trunc(count)) {
    throw std::logic_error("the energy count of the digit " + std::to_string(digit) +
                           " is not a whole number from 0 to 16");
  }
  return static_cast<int>(count);
}

// Each piece of a table line: its left end, the fill of a cell, the joint
// between cells and its right end.
struct TableLine {
  std::string_view left;
  std::string_view fill;
  std::string_view joint;
  std::string_view right;
};

constexpr TableLine kTop{"┌", "─", "┬", "┐"};
constexpr TableLine kBetweenRows{"├", "─", "┼", "┤"};
constexpr TableLine kBottom{"└", "─", "┴", "┘"};
// Above and below the digits of a cell drawn higher than one line.
constexpr TableLine kPadding{"│", " ", "│", "│"};

// Takes a string and not a char because a box-drawing piece is several bytes long in UTF-8.
std::string repeated(std::string_view text, std::size_t times) {
  std::string result;
  for (std::size_t at = 0; at < times; ++at) result += text;
  return result;
}

// The width is that of one cell without its borders: 6 gives 3 * 6 + 4 = 22 characters.
std::string tableLine(const TableLine& pieces, std::size_t width) {
  std::string line(pieces.left);
  for (std::size_t column = 0; column < kSide; ++column) {
    if (column > 0) line += pieces.joint;
    line += repeated(pieces.fill, width);
  }
  return line + std::string(pieces.right);
}

// The cells' digits are ASCII, so a cell's length is its width; the dash of
// an empty cell is one character wide.
std::size_t shownWidth(const std::string& cell) { return cell.empty() ? 1 : cell.size(); }

// The width must be at least the cell's shown width, or the unsigned subtraction wraps round;
// squareTable ensures this with its longest + 2. An odd blank goes to the right: "11" in a width
// of 5 gets one blank before it and two after.
std::string centred(const std::string& cell, std::size_t width) {
  const std::size_t left = (width - shownWidth(cell)) / 2;
  const std::size_t right = width - shownWidth(cell) - left;
  return std::string(left, ' ') + (cell.empty() ? std::string(kEmptyCell) : cell) + std::string(right, ' ');
}

std::string cellLine(const std::array<std::string, 3>& row, std::size_t width) {
  std::string line = "│";
  for (const std::string& cell : row) line += centred(cell, width) + "│";
  return line;
}

// In the order of the numbers in squareLineCounts, which pairs the two by index.
constexpr std::array<std::string_view, 3> kCountLabels = {"строки 1-4-7, 2-5-8, 3-6-9", "столбцы 1-2-3, 4-5-6, 7-8-9",
                                                          "диагонали 1-5-9, 3-5-7"};

// Adds no separator, so any gap between the numbers is formatNumber's.
std::string numbersText(std::span<const int> counts) {
  std::string text;
  for (const int count : counts) text += formatNumber(static_cast<float>(count));
  return text;
}

}  // namespace

PythagorasSquare pythagorasSquare(const EnergyCode& energy) {
  PythagorasSquare square;
  std::array<std::array<int, kSide>, kSide> counts{};
  for (std::size_t row = 0; row < kSide; ++row) {
    for (std::size_t column = 0; column < kSide; ++column) {
      const std::size_t digit = digitAt(row, column);
      const int count = wholeCount(energy, digit);
      counts[row][column] = count;
      // A count of 3 for the digit 5 makes "555"; a count of 0 makes an empty string, which
      // centred draws as the dash.
      square.cells[row][column] = std::string(static_cast<std::size_t>(count), static_cast<char>('0' + digit));
      square.rowCounts[row] += count;
      square.columnCounts[column] += count;
    }
  }
  // The first runs down from the top left cell, the second up from the bottom left one, where the
  // 3 stands.
  square.diagonalCounts = {counts[0][0] + counts[1][1] + counts[2][2], counts[2][0] + counts[1][1] + counts[0][2]};
  return square;
}

int digitCount(const PythagorasSquare& square, int digit) {
  if (digit < 1 || digit > 9) throw std::out_of_range("the square has no digit " + std::to_string(digit));
  // Undoes digitAt: the digit 6 has index 5, so it stands in row 5 % 3 = 2 and column 5 / 3 = 1.
  const auto index = static_cast<std::size_t>(digit - 1);
  return static_cast<int>(square.cells[index % kSide][index / kSide].size());
}

std::vector<std::string> squareTable(const PythagorasSquare& square, SquareCellShape shape) {
  std::size_t longest = 0;
  for (const auto& row : square.cells) {
    for (const std::string& cell : row) longest = std::max(longest, shownWidth(cell));
  }
  // One width for all cells keeps the borders aligned. With a leastWidth of 6, cells of up to four
  // digits leave it at 6, and a cell of five makes it 7.
  const std::size_t width = std::max(shape.leastWidth, longest + 2);
  // The padding lines on each side of the digits: a shape of 1 line has none, one of 3 lines has
  // one above and one below.
  const std::size_t padding = shape.lines / 2;
  std::vector<std::string> lines{tableLine(kTop, width)};
  for (std::size_t row = 0; row < kSide; ++row) {
    if (row > 0) lines.push_back(tableLine(kBetweenRows, width));
    lines.insert(lines.end(), padding, tableLine(kPadding, width));
    lines.push_back(cellLine(square.cells[row], width));
    lines.insert(lines.end(), padding, tableLine(kPadding, width));
  }
  lines.push_back(tableLine(kBottom, width));
  return lines;
}

std::vector<std::string> squareLineCounts(const PythagorasSquare& square, CountsDashes dashes) {
  std::array<std::string, 3> numbers{numbersText(square.rowCounts), numbersText(square.columnCounts),
                                     numbersText(square.diagonalCounts)};
  if (dashes == CountsDashes::InOneColumn) {
    // The numbers are ASCII, so their length is their width.
    std::size_t widest = 0;
    for (const std::string& text : numbers) widest = std::max(widest, text.size());
    // Pads on the right only, so the counts still start in the first column while the dashes line
    // up.
    for (std::string& text : numbers) text.resize(widest, ' ');
  }
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < numbers.size(); ++at)
    lines.push_back(numbers[at] + "    - " + std::string(kCountLabels[at]));
  return lines;
}

}  // namespace numerology
