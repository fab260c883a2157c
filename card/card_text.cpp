#include "card/card_text.h"

#include <vector>

#include "card/pythagoras_square.h"
#include "console/screen/number_format.h"
#include "console/screen/shown_text.h"
#include "console/screen/utf8.h"

namespace numerology {

namespace {

// Each cell only as wide as the square's longest cell needs.
constexpr SquareCellShape kTextCells{0, 1};

// A row's text, trailing blanks dropped.
std::string rowText(const Screen& screen, int row) {
  std::string text;
  for (const char32_t character : shownRow(screen, row)) text += encodeUtf8(character);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The rows above the question that the screen waits on (the question stands
// on the row above the input's "? "), trailing blank rows dropped.
std::vector<std::string> rowsAboveQuestion(const ShownScreen& shown) {
  std::vector<std::string> rows;
  for (int row = 1; row <= shown.cursorRow - 2; ++row) rows.push_back(rowText(shown.screen, row));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The graph climbs 30 pixels a digit; the card names each level by the digit
// that the graph's labels give it.
constexpr float kLevelPerDigit = 30;

std::string levelsLine(const ProgramState& state) {
  std::string line;
  for (std::size_t decade = 1; decade <= 10; ++decade) line += formatNumber(state.decadeLevel[decade] / kLevelPerDigit);
  return line + "    - уровни графика по десятилетиям";
}

std::string squareSection(const ProgramState& state) {
  const PythagorasSquare square = pythagorasSquare(state.energy);
  std::string text = std::string(kSquareTitle) + "\n";
  for (const std::string& line : squareTable(square, kTextCells)) text += line + "\n";
  for (const std::string& line : squareLineCounts(square)) text += line + "\n";
  return text;
}

}  // namespace

std::string readingText(const ReadingCard& card) {
  std::string text;
  for (const std::string& row : rowsAboveQuestion(card.summaryScreen)) text += row + "\n";
  text += "\n" + squareSection(card.state);
  text += "\n" + levelsLine(card.state) + "\n\n";
  for (const std::string& row : rowsAboveQuestion(card.finalReport)) text += row + "\n";
  return text;
}

}  // namespace numerology
