#pragma once

#include <string>

#include "console/screen/screen.h"
#include "console/terminal/terminal_cell.h"

namespace numerology {

// How the terminal is told colours: as exact red, green and blue where it says
// it can show them, otherwise as the nearest of its 16 standard colours; or
// not at all, where the user asks for no colours (NO_COLOR).
enum class ColourDepth { NoColour, Standard16, TrueColour };

// The select-graphic-rendition sequence for ink on paper (with colours).
std::string colourSequence(Rgb ink, Rgb paper, ColourDepth depth);
// The select-graphic-rendition sequence that draws the cell as it should look.
std::string renditionSequence(const TerminalCell& cell, ColourDepth depth);

}  // namespace numerology
