#pragma once

#include <vector>

#include "console/screen/screen.h"
#include "console/terminal/terminal_cell.h"

namespace numerology {

// The picture as terminal cells. A text cell that no graphics drew over shows
// the character written there in its colour. A cell drawn over is graphics,
// and so is a cell of the band below the text grid that holds any drawing:
// read here as braille from its pixels.
struct CellFrame {
  int rows = 0;
  std::vector<TerminalCell> cells;  // row by row, kTextColumns a row
  std::vector<bool> graphics;       // for each cell: not text

  const TerminalCell& at(int row, int column) const { return cells[index(row, column)]; }
  bool isGraphics(int row, int column) const { return graphics[index(row, column)]; }
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column - 1);
  }
};

// The picture's rows 1 to rows (at most kPictureRows). Every cell stands on
// the paper of palette entry 0.
CellFrame terminalFrame(const Screen& screen, int rows);

// The frame for a terminal told to show no colours: every cell in the
// terminal's default colours, and the text whose ink differs from the ink
// most of the text has (the red prompts, the highlighted lines) bold, so that
// what colour marks stays marked.
void dropColours(CellFrame& frame);

// The rows a terminal needs to show the picture's text grid: all 25 while
// anything stands on row 25, 24 otherwise. Text never stands there (a line end
// on row 24 moves the text up and clears row 25), so only graphics drawn on
// its pixel lines, or a character put there, need the 25th row.
int rowsNeeded(const Screen& screen);

}  // namespace numerology
