#pragma once

#include <string>
#include <vector>

#include "console/screen/screen.h"

namespace numerology::testing {

// The ink colour of a row that holds no text.
constexpr int kNoInk = -1;

// A row as a person reads it: its text (trailing blanks do not count) and the
// one colour of its ink.
struct ExpectedRow {
  std::string text;
  int colour;
};

// Expects the rows from firstRow down to read as given, each in its colour.
void expectRows(const Screen& screen, int firstRow, const std::vector<ExpectedRow>& rows);

// The text of `count` cells of a row from `firstColumn` on, trailing blanks
// dropped: for rows whose other cells hold the graph's drawing.
std::string readCells(const Screen& screen, int row, int firstColumn, int count);

// The last row (1-25) with any ink in it; 0 for an empty text area.
int lastInkedRow(const Screen& screen);

}  // namespace numerology::testing
