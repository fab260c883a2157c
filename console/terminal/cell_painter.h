#pragma once

#include <string>
#include <vector>

#include "console/terminal/terminal_cell.h"
#include "console/terminal/terminal_colours.h"

namespace numerology {

// Keeps what the terminal's cells show and writes only the cells that change.
// The cells are kTextColumns wide and start at the terminal's top left.
class CellPainter {
 public:
  explicit CellPainter(ColourDepth depth) : depth_(depth) {}

  // The output that turns the cells shown into the wanted ones. Rows that were
  // not shown before, and every row after forget(), are written whole.
  std::string paint(const std::vector<TerminalCell>& wanted);
  // The terminal was cleared or lost its contents: nothing is known shown.
  void forget() { shown_.clear(); }

  ColourDepth depth() const { return depth_; }

 private:
  ColourDepth depth_;
  std::vector<TerminalCell> shown_;
};

}  // namespace numerology
