/*
 * Copies one character cell's palette indices out of the picture.
 */
#include "console/terminal/cell_pixels.h"

#include <cstddef>

namespace numerology {

CellPixels cellPixels(const Screen& screen, int row, int column) {
  CellPixels pixels{};
  // Cells count from 1: column 80 starts at pixel 632.
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  std::size_t at = 0;
  for (int y = top; y < top + kCellHeight; ++y) {
    for (int x = left; x < left + kCellWidth; ++x) pixels[at++] = screen.pixel(x, y);
  }
  return pixels;
}

}  // namespace numerology
