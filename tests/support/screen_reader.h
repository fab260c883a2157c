#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"

namespace numerology::testing {

// Reads text back from the pixels, the way a person reads the screen: each
// 8x16 cell is matched against the font's glyphs. Letters that share a glyph
// (a Latin p and a Cyrillic р) read back as the same one, so expected texts go
// through asDrawn before they are compared.

// The text of a row (1..25), trailing blanks dropped; a cell that matches no
// glyph reads as U+FFFD.
std::string readRow(const Screen& screen, int row);

// The text as the screen shows it: each character replaced by the one that
// reads back from its glyph, trailing blanks dropped.
std::string asDrawn(std::string_view utf8);

// The colour of each of the 80 cells of a row: its ink, or -1 for a cell with
// no ink (a blank) and for one with more than one colour.
std::vector<int> rowColours(const Screen& screen, int row);

// The one ink colour of every non-blank cell of a row; -1 when the row is
// blank or holds more than one colour.
int rowColour(const Screen& screen, int row);

// Every row, numbered, for failure messages.
std::string dumpScreen(const Screen& screen);

}  // namespace numerology::testing
