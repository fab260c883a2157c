#include "console/terminal/cell_painter.h"

#include <optional>

#include "console/screen/utf8.h"

namespace numerology {

namespace {

struct Position {
  int row = 0;
  int column = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

std::string moveTo(Position position) {
  return "\x1b[" + std::to_string(position.row) + ';' + std::to_string(position.column) + 'H';
}

// A blank shows only its paper: its ink is no change, and need not be set.
bool looksSame(const TerminalCell& a, const TerminalCell& b) {
  return a.character == b.character && a.paper == b.paper &&
         (a.character == U' ' || (a.ink == b.ink && a.bold == b.bold));
}

// Whether the colours in force already draw the cell as it should look.
bool coloursFit(const std::optional<TerminalCell>& colours, const TerminalCell& cell) {
  if (!colours || !(colours->paper == cell.paper)) return false;
  return cell.character == U' ' || (colours->ink == cell.ink && colours->bold == cell.bold);
}

}  // namespace

std::string CellPainter::paint(const std::vector<TerminalCell>& wanted) {
  std::string output;
  // Where the terminal's cursor and colours stand is known only after this
  // call has set them: something else may have moved them since the last.
  // A row of 0 stands for a cursor whose place is not known.
  constexpr Position kUnknown{0, 0};
  Position cursor = kUnknown;
  std::optional<TerminalCell> colours;
  for (std::size_t at = 0; at < wanted.size(); ++at) {
    const TerminalCell& cell = wanted[at];
    if (at < shown_.size() && looksSame(shown_[at], cell)) continue;
    const Position position{static_cast<int>(at) / kTextColumns + 1, static_cast<int>(at) % kTextColumns + 1};
    if (cursor != position) output += moveTo(position);
    if (!coloursFit(colours, cell)) {
      output += renditionSequence(cell, depth_);
      colours = cell;
    }
    output += encodeUtf8(cell.character);
    // After the last column the terminal may hold the cursor there or wrap: unknown.
    if (position.column < kTextColumns) {
      cursor = Position{position.row, position.column + 1};
    } else {
      cursor = kUnknown;
    }
  }
  shown_ = wanted;
  return output;
}

}  // namespace numerology
