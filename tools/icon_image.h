#pragma once

#include "console/screen/screen.h"
#include "console/screen/screen_png.h"

namespace numerology {

// The program's icon at size x size pixels: the frame of the life-calendar
// graph on the screen, scaled to the full width and centred on a transparent
// square. Where a block of screen pixels holds part of a segment, the segment's
// colour wins, so the curve stays whole at the smallest sizes, where the
// dashed grid gives way.
IndexedImage iconImage(const Screen& graph, int size);

}  // namespace numerology
