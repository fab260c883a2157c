#pragma once

#include <array>

#include "console/screen/screen.h"
#include "console/terminal/cell_pixels.h"

namespace numerology {

// Which palette entries show as drawn: those whose display colour differs from
// the background's. White lines on the white background are no drawing.
using DrawnColours = std::array<bool, kPaletteSize>;

DrawnColours drawnColours(const Screen& screen);

// A cell of graphics as one braille character: 2 by 4 dots, each standing for
// a 4x4 block of pixels and set when any pixel of the block is drawn.
struct BrailleCell {
  char32_t character = U' ';  // a plain blank when no dot is set
  int colour = -1;            // the palette entry drawn most in the cell; -1 when none
};

BrailleCell brailleCell(const CellPixels& pixels, const DrawnColours& drawn);

}  // namespace numerology
