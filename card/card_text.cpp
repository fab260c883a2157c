#include "card/card_text.h"

#include <vector>

#include "card/screen_text.h"
#include "console/screen/number_format.h"

namespace numerology {

namespace {

bool sameCell(const Screen& one, const Screen& other, int row, int column) {
  for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
    for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) {
      if (one.pixel(x, y) != other.pixel(x, y)) return false;
    }
  }
  return true;
}

// The cells of the typed name: those that change when the same run is made
// with a name of as many '#'. Names are ASCII, so they read as Latin even where
// a letter looks like a Cyrillic one.
LatinCells nameCells(const Screen& withName, const Screen& withPlaceholder) {
  LatinCells cells;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      if (!sameCell(withName, withPlaceholder, row, column)) cells.set(cellIndex(row, column));
    }
  }
  return cells;
}

// The rows above the question that the screen waits on (the question stands
// on the row above the input's "? "), trailing blank rows dropped.
std::vector<std::string> rowsAboveQuestion(const ShownScreen& shown, const ShownScreen& placeholder) {
  const LatinCells latinCells = nameCells(shown.screen, placeholder.screen);
  std::vector<std::string> rows;
  for (int row = 1; row <= shown.cursorRow - 2; ++row) rows.push_back(readScreenRow(shown.screen, row, latinCells));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::string levelsLine(const ProgramState& state) {
  std::string line;
  for (std::size_t decade = 1; decade <= 10; ++decade) line += formatNumber(state.decadeLevel[decade]);
  return line + "    - уровни графика по десятилетиям";
}

}  // namespace

std::string readingText(const ReadingCard& card) {
  const ReadingCard placeholder = runReading(std::string(card.state.birth.name.size(), '#'), card.date);
  std::string text;
  for (const std::string& row : rowsAboveQuestion(card.summaryScreen, placeholder.summaryScreen)) text += row + "\n";
  text += "\n" + levelsLine(card.state) + "\n\n";
  for (const std::string& row : rowsAboveQuestion(card.finalReport, placeholder.finalReport)) text += row + "\n";
  return text;
}

}  // namespace numerology
