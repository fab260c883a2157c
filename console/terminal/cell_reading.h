#pragma once

#include <vector>

#include "console/screen/screen.h"
#include "console/terminal/glyph_index.h"
#include "console/terminal/terminal_cell.h"

namespace numerology {

// The picture read as terminal cells. A cell whose pixels are one ink on
// colour 0 in the shape of a glyph is text: that glyph's character in the ink.
// Any other cell is graphics, read here as braille.
struct CellFrame {
  int rows = 0;
  std::vector<TerminalCell> cells;  // row by row, kTextColumns a row
  std::vector<bool> graphics;       // for each cell: not text

  const TerminalCell& at(int row, int column) const { return cells[index(row, column)]; }
  bool isGraphics(int row, int column) const { return graphics[index(row, column)]; }
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
  }
};

// Reads the picture's rows 1 to rows (at most kPictureRows). Every cell stands
// on the paper of palette entry 0.
CellFrame readCells(const Screen& screen, int rows, const GlyphIndex& glyphs);

}  // namespace numerology
