/*
 * Builds the notice as one string of terminal output: colours reset, screen cleared, then each
 * wrapped line placed by its own cursor move. The text is decoded before wrapping, so that widths
 * count characters and not UTF-8 bytes, and is encoded again on the way out. Nothing is written to
 * the terminal here.
 */
#include "console/terminal/size_notice.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"
#include "console/screen/utf8.h"

namespace numerology {

namespace {

// The words of the text as lines of at most width characters; a word longer
// than a line is cut.
std::vector<std::u32string> wrapped(std::u32string_view text, std::size_t width) {
  std::vector<std::u32string> lines(1);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(U' ', start), text.size());
    std::u32string_view word = text.substr(start, end - start);
    start = end + 1;
    while (!word.empty()) {
      std::u32string& line = lines.back();
      // Room left after the joining space: with width 10 and 5 characters on the line, 10 - 6 = 4.
      // The inner min keeps the unsigned subtraction from wrapping below zero on a full line.
      const std::size_t room = line.empty() ? width : width - std::min(width, line.size() + 1);
      if (room == 0 || (word.size() > room && !line.empty())) {
        lines.emplace_back();
        continue;
      }
      if (!line.empty()) line += U' ';
      const std::size_t taken = std::min(room, word.size());
      line += word.substr(0, taken);
      word.remove_prefix(taken);
    }
  }
  return lines;
}

}  // namespace

std::string sizeNotice(int columns, int rows, int rowsNeeded) {
  const std::string size = std::to_string(columns) + "×" + std::to_string(rows);
  const std::string needed = std::to_string(kTextColumns) + "×" + std::to_string(rowsNeeded);
  const std::vector<std::string> paragraphs = {
      "Окно терминала мало: " + size + ". Нужно не меньше " + needed +
          ". Пока окно мало, нажатые клавиши не принимаются.",
      "The terminal is " + size + "; the calculator needs at least " + needed +
          ". Keys typed while it is this small are ignored.",
  };
  std::string out = "\x1b[0m\x1b[2J";
  int row = 1;
  for (const std::string& paragraph : paragraphs) {
    // A width of 0 would leave no room even on an empty line, and wrapping would never end.
    for (const std::u32string& line : wrapped(decodeUtf8(paragraph), static_cast<std::size_t>(std::max(columns, 1)))) {
      if (row > rows) return out;
      out += "\x1b[" + std::to_string(row++) + ";1H";
      for (const char32_t character : line) out += encodeUtf8(character);
    }
  }
  return out;
}

}  // namespace numerology
