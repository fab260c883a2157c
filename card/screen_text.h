#pragma once

#include <bitset>
#include <cstddef>
#include <string>

#include "console/screen/screen.h"

namespace numerology {

// Text cells known to hold Latin letters, such as those of the typed name.
using LatinCells = std::bitset<static_cast<std::size_t>(kTextRows) * kTextColumns>;

constexpr std::size_t cellIndex(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kTextColumns + column - 1);
}

// The text of a row (1..25) read back from the pixels, the way a person reads
// it, trailing blanks dropped. A Latin and a Cyrillic letter that share a glyph
// (A and А, p and р) read in the script of the nearest letter that belongs to
// one script only, in the same word first, then in the row; cells in
// latinCells always read as Latin. A cell that matches no glyph reads as U+FFFD.
std::string readScreenRow(const Screen& screen, int row, const LatinCells& latinCells = {});

}  // namespace numerology
