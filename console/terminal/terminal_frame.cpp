/*
 * Turns the screen into terminal cells, each flagged as text or graphics. terminalFrame walks the
 * rows in order, sending those of the text grid to addTextRow and those below to addBandRow; both
 * append through add, so cells and flags keep the layout that CellFrame::index reads. dropColours
 * rewrites such a frame in place, relying on its inks and flags, while rowsNeeded judges from the
 * screen alone.
 */
#include "console/terminal/terminal_frame.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "console/screen/shown_text.h"
#include "console/terminal/braille.h"
#include "console/terminal/cell_pixels.h"

namespace numerology {

namespace {

enum class Kind { Text, Graphics };

// Nothing but colour 0 in the cell: nothing drawn there.
bool isBare(const CellPixels& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t colour) { return colour == 0; });
}

// A cell of graphics as braille, in the colour drawn most in it.
TerminalCell graphicsCell(const Screen& screen, int row, int column, const DrawnColours& drawn) {
  const Rgb paper = screen.rgb(0);
  const BrailleCell braille = brailleCell(cellPixels(screen, row, column), drawn);
  // A negative braille colour is no palette entry, so the ink falls back to the paper instead of
  // being looked up.
  return TerminalCell{braille.character, braille.colour >= 0 ? screen.rgb(braille.colour) : paper, paper};
}

// Giving blanks the paper as ink makes cells that look alike compare equal: a red space and a grey
// one yield the same TerminalCell.
TerminalCell textCell(char32_t character, Rgb ink, Rgb paper) {
  // A blank, and text in the colour of the paper, show only the paper.
  if (character == U' ' || ink == paper) return TerminalCell{U' ', paper, paper};
  return TerminalCell{character, ink, paper};
}

class FrameMaker {
 public:
  // The drawn colours are worked out once for the whole screen and shared by its graphics cells;
  // the screen is held by reference and must outlive the maker.
  FrameMaker(const Screen& screen, int rows) : screen_(screen), drawn_(drawnColours(screen)) {
    frame_.rows = rows;
    const std::size_t count = static_cast<std::size_t>(rows) * kTextColumns;
    frame_.cells.reserve(count);
    frame_.graphics.reserve(count);
  }

  void addTextRow(int row) {
    const std::u32string shown = shownRow(screen_, row);
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = screen_.cell(row, column);
      if (cell.drawnOver) {
        add(graphicsCell(screen_, row, column, drawn_), Kind::Graphics);
      } else {
        const char32_t character = shown[static_cast<std::size_t>(column - 1)];
        add(textCell(character, screen_.rgb(cell.colour), screen_.rgb(0)), Kind::Text);
      }
    }
  }

  // The band below the text grid holds no text: a cell of it is blank until
  // something is drawn there.
  void addBandRow(int row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      if (isBare(cellPixels(screen_, row, column))) {
        add(TerminalCell{U' ', screen_.rgb(0), screen_.rgb(0)}, Kind::Text);
      } else {
        add(graphicsCell(screen_, row, column, drawn_), Kind::Graphics);
      }
    }
  }

  // Moves the frame out, so it comes last, after the rows are added.
  CellFrame take() { return std::move(frame_); }

 private:
  void add(const TerminalCell& cell, Kind kind) {
    frame_.cells.push_back(cell);
    frame_.graphics.push_back(kind == Kind::Graphics);
  }

  const Screen& screen_;
  DrawnColours drawn_;
  CellFrame frame_;
};

bool lastTextRowIsBlank(const Screen& screen) {
  for (int column = 1; column <= kTextColumns; ++column) {
    const TextCell& cell = screen.cell(kTextRows, column);
    if (cell.character != U' ' || cell.drawnOver) return false;
    if (!isBare(cellPixels(screen, kTextRows, column))) return false;
  }
  return true;
}

}  // namespace

namespace {

// The ink most of the frame's text is written in.
Rgb usualInk(const CellFrame& frame) {
  std::vector<std::pair<Rgb, int>> counts;
  for (std::size_t at = 0; at < frame.cells.size(); ++at) {
    const TerminalCell& cell = frame.cells[at];
    if (frame.graphics[at] || cell.character == U' ') continue;
    const auto counted = std::ranges::find(counts, cell.ink, &std::pair<Rgb, int>::first);
    if (counted == counts.end()) {
      counts.emplace_back(cell.ink, 1);
    } else {
      ++counted->second;
    }
  }
  // Without text the ink returned does not matter, since dropColours then finds no cell to mark.
  if (counts.empty()) return {};
  // On a tie the ink met first, reading row by row, wins.
  return std::ranges::max(counts, {}, &std::pair<Rgb, int>::second).first;
}

}  // namespace

void dropColours(CellFrame& frame) {
  // Counted before the loop, which overwrites the inks it depends on. A second call on the same
  // frame would clear the bold, because the inks are then equal.
  const Rgb usual = usualInk(frame);
  for (std::size_t at = 0; at < frame.cells.size(); ++at) {
    TerminalCell& cell = frame.cells[at];
    const bool marked = !frame.graphics[at] && cell.character != U' ' && !(cell.ink == usual);
    cell = TerminalCell{cell.character, {}, {}, marked};
  }
}

CellFrame terminalFrame(const Screen& screen, int rows) {
  FrameMaker maker(screen, rows);
  for (int row = 1; row <= rows; ++row) {
    if (row <= kTextRows) {
      maker.addTextRow(row);
    } else {
      maker.addBandRow(row);
    }
  }
  return maker.take();
}

int rowsNeeded(const Screen& screen) { return lastTextRowIsBlank(screen) ? kTextRows - 1 : kTextRows; }

}  // namespace numerology
