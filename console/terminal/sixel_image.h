#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen/screen.h"
#include "console/terminal/terminal_frame.h"
#include "console/terminal/terminal_reports.h"

namespace numerology {

// A picture in palette indices for a terminal with sixel graphics; -1 leaves
// the terminal's own pixel showing, so the text below stays readable.
struct SixelImage {
  static constexpr int kTransparent = -1;

  int width = 0;
  int height = 0;
  std::vector<int> pixels;  // row by row

  int at(int x, int y) const { return pixels[offset(x, y)]; }
  std::size_t offset(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};

// The graphics cells of the rows first to last at the terminal's cell size,
// each cell's 8x16 pixels stretched over one terminal cell, so that the image
// lines up with the text around it. Text cells are transparent.
SixelImage graphicsImage(const Screen& screen, const CellFrame& frame, int first, int last, CellSize cell);

// The image as one sixel sequence, with the palette's 16 colours as its
// colour registers. It is drawn at the cursor.
std::string encodeSixel(const SixelImage& image, const std::array<Rgb, kPaletteSize>& palette);

}  // namespace numerology
