#pragma once

#include <array>
#include <cstdint>

#include "console/screen/screen.h"

namespace numerology {

// The palette indices of one 8x16 cell, pixel line by pixel line, each line
// from the left.
using CellPixels = std::array<std::uint8_t, static_cast<std::size_t>(kCellWidth) * kCellHeight>;

// The pixels of the cell at row 1-30 and column 1-80 of the picture.
CellPixels cellPixels(const Screen& screen, int row, int column);

}  // namespace numerology
