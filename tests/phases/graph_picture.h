#pragma once

#include <array>
#include <string>

#include "console/screen/screen.h"

namespace numerology::testing {

// The ten decade levels of a graph, decade 1 first: each 30 times a digit.
using DecadeLevels = std::array<int, 10>;

// The levels that seven life digits give: decades 8 to 10 repeat 1 to 3.
DecadeLevels levelsOf(const std::array<int, 7>& lifeDigits);

// The colour that the grid leaves at a pixel of the frame, from the dash rules
// of its lines, or -1 where no dash of any grid line falls.
int gridColourAt(int x, int y);

// What differs between the screen and the graph of these levels: pixels
// outside the frame that are not background, grid dashes missing, segment
// pixels in the wrong colour or far from every segment, and places along a
// segment where it left no pixel. Empty when the graph is right; else a
// readable list of the first faults.
std::string graphFaults(const Screen& screen, const DecadeLevels& levels);

}  // namespace numerology::testing
