#include "card/card_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "card/meanings.h"
#include "card/pythagoras_square.h"
#include "console/screen/number_format.h"
#include "console/screen/shown_text.h"
#include "console/screen/utf8.h"

namespace numerology {

namespace {

// Each cell only as wide as the square's longest cell needs.
constexpr SquareCellShape kTextCells{0, 1};

constexpr std::string_view kMeaningsTitle = "ЧТО ГОВОРИТ КВАДРАТ";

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

std::string squareSection(const PythagorasSquare& square) {
  std::string text = std::string(kSquareTitle) + "\n";
  for (const std::string& line : squareTable(square, kTextCells)) text += line + "\n";
  for (const std::string& line : squareLineCounts(square, CountsDashes::InOneColumn)) text += line + "\n";
  return text;
}

constexpr std::size_t kWrapWidth = 80;

std::size_t shownWidth(std::string_view text) { return decodeUtf8(text).size(); }

// The paragraph in lines of at most kWrapWidth code points, broken only at
// blanks: a word longer than a line stands alone on its own.
std::string wrapped(std::string_view paragraph) {
  std::string text;
  std::string line;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    const std::size_t blank = std::min(paragraph.find(' ', start), paragraph.size());
    const std::string_view word = paragraph.substr(start, blank - start);
    if (!line.empty() && shownWidth(line) + 1 + shownWidth(word) > kWrapWidth) {
      text += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
    start = blank + 1;
  }
  return text + line + "\n";
}

// Each text under a heading of what it reads, as the square shows it: a
// digit's cell ("—" when empty), a line's total.
std::string digitHeading(const DigitMeaning& digit) {
  const std::string cell(static_cast<std::size_t>(digit.count), static_cast<char>('0' + digit.digit));
  return "Цифра " + std::to_string(digit.digit) + " (" + (cell.empty() ? "—" : cell) + ")";
}

std::string lineHeading(const LineMeaning& line) {
  return "Линия " + std::string(line.cells) + " «" + std::string(line.name) + "» (" + std::to_string(line.count) + ")";
}

std::string meaningsSection(const PythagorasSquare& square) {
  const SquareMeanings meanings = squareMeanings(square);
  std::string text = std::string(kMeaningsTitle) + "\n";
  for (const DigitMeaning& digit : meanings.digits) text += "\n" + digitHeading(digit) + "\n" + wrapped(digit.text);
  for (const LineMeaning& line : meanings.lines) text += "\n" + lineHeading(line) + "\n" + wrapped(line.text);
  return text + "\n" + wrapped(meaningsNote());
}

}  // namespace

std::string readingText(const ReadingCard& card) {
  std::string text;
  for (const std::string& row : rowsAboveQuestion(card.summaryScreen)) text += row + "\n";
  const PythagorasSquare square = pythagorasSquare(card.state.energy);
  text += "\n" + squareSection(square);
  text += "\n" + meaningsSection(square);
  text += "\n" + levelsLine(card.state) + "\n\n";
  for (const std::string& row : rowsAboveQuestion(card.finalReport)) text += row + "\n";
  return text;
}

}  // namespace numerology
