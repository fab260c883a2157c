/*
 * Picks the reading's texts out of the tables in meanings_ru.h by a digit's count or a line's
 * total. squareMeanings reads the digit counts from the square's cells and the totals from its
 * stored sums, then passes them to the same lookups that callers can use singly. Those lookups
 * check their arguments before they index a table, so a value out of range ends in
 * std::out_of_range.
 */
#include "card/meanings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "card/meanings_ru.h"

namespace numerology {

namespace {

// The least totals of a line's middle and strong bands.
constexpr int kMiddleTotal = 3;
constexpr int kStrongTotal = 6;

const LineTexts& lineTexts(std::size_t line) {
  if (line >= kSquareLines) throw std::out_of_range("the square has no line " + std::to_string(line));
  return kLineTextsRu[line];
}

// The index into byBand: totals 2, 3, 5 and 6 give 0, 1, 1 and 2.
std::size_t bandOf(int total) {
  if (total < 0) throw std::out_of_range("a line's total cannot be " + std::to_string(total));
  if (total < kMiddleTotal) return 0;
  return total < kStrongTotal ? 1 : 2;
}

// The totals along the lines, in the order of the texts.
std::array<int, kSquareLines> lineTotals(const PythagorasSquare& square) {
  // squareMeanings uses one index for these totals and for kLineTextsRu, so both must change order
  // together: index 3 is the column 1-2-3 in each.
  return {square.rowCounts[0],    square.rowCounts[1],    square.rowCounts[2],      square.columnCounts[0],
          square.columnCounts[1], square.columnCounts[2], square.diagonalCounts[0], square.diagonalCounts[1]};
}

}  // namespace

std::string_view digitMeaning(int digit, int count) {
  if (digit < 1 || digit > 9) throw std::out_of_range("there is no digit " + std::to_string(digit) + " to read");
  if (count < 0) throw std::out_of_range("a digit's count cannot be " + std::to_string(count));
  const DigitTexts& texts = kDigitTextsRu[static_cast<std::size_t>(digit - 1)];
  // A count of 7 becomes min(7, 5) = 5, the shared last text, while 4 keeps its own.
  return texts[static_cast<std::size_t>(std::min(count, kLastOwnDigitCount + 1))];
}

std::string_view lineCells(std::size_t line) { return lineTexts(line).cells; }

std::string_view lineName(std::size_t line) { return lineTexts(line).name; }

std::string_view lineMeaning(std::size_t line, int total) { return lineTexts(line).byBand[bandOf(total)]; }

std::string_view meaningsNote() { return kMeaningsNoteRu; }

SquareMeanings squareMeanings(const PythagorasSquare& square) {
  SquareMeanings meanings;
  for (int digit = 1; digit <= 9; ++digit) {
    const int count = digitCount(square, digit);
    meanings.digits[static_cast<std::size_t>(digit - 1)] = {digit, count, digitMeaning(digit, count)};
  }
  const std::array<int, kSquareLines> totals = lineTotals(square);
  for (std::size_t line = 0; line < kSquareLines; ++line) {
    meanings.lines[line] = {lineCells(line), totals[line], lineName(line), lineMeaning(line, totals[line])};
  }
  return meanings;
}

}  // namespace numerology
