/*
 * Reads text, colours and ink back from the pixels of a screen, so that the tests compare what is
 * visible. Rows and columns count from 1, pixels from 0.
 */
#include "tests/phases/screen_expectations.h"

#include <gtest/gtest.h>

#include "console/screen/utf8.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {

void expectRows(const Screen& screen, int firstRow, const std::vector<ExpectedRow>& rows) {
  int row = firstRow;
  for (const ExpectedRow& expected : rows) {
    EXPECT_EQ(readRow(screen, row), asDrawn(expected.text)) << "row " << row << " of\n" << dumpScreen(screen);
    EXPECT_EQ(rowColour(screen, row), expected.colour) << "colour of row " << row << " of\n" << dumpScreen(screen);
    ++row;
  }
}

std::string readCells(const Screen& screen, int row, int firstColumn, int count) {
  std::u32string cells = decodeUtf8(readRow(screen, row));
  // Pads a short row with blanks, so that the substr below starts within the text, and cuts off
  // the cells after the wanted ones.
  cells.resize(static_cast<std::size_t>(firstColumn - 1) + static_cast<std::size_t>(count), U' ');
  std::string text;
  for (const char32_t cell : cells.substr(static_cast<std::size_t>(firstColumn - 1))) text += encodeUtf8(cell);
  // For blank cells alone find_last_not_of gives npos, and adding 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int lastInkedRow(const Screen& screen) {
  for (int row = kTextRows; row >= 1; --row) {
    // Row 25 is searched first, so the first pixel that is not 0 settles the answer.
    for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (screen.pixel(x, y) != 0) return row;
      }
    }
  }
  return 0;
}

}  // namespace numerology::testing
