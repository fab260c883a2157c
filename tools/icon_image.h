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

// The same for a desktop or a browser that cuts the icon to a shape of its
// own (a "maskable" icon): an opaque white square, the frame's own paper,
// with the graph inside the circle of four fifths of the width that every
// such shape keeps.
IndexedImage maskableIconImage(const Screen& graph, int size);

}  // namespace numerology
