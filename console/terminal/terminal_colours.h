#pragma once

#include <string>

#include "console/screen/screen.h"

namespace numerology {

// How the terminal is told colours: as exact red, green and blue where it says
// it can show them, otherwise as the nearest of its 16 standard colours.
enum class ColourDepth { Standard16, TrueColour };

// The select-graphic-rendition sequence for ink on paper.
std::string colourSequence(Rgb ink, Rgb paper, ColourDepth depth);

}  // namespace numerology
