#pragma once

#include <string>

#include "console/backend.h"
#include "console/screen/screen.h"
#include "tests/e2e/virtual_display.h"

namespace numerology::testing {

// How the window's picture differs from the screen, in words; "" when it shows
// the screen as it should: at the largest whole scale that fits, centred on
// the border colour, each screen pixel a square of the scale's size, and, when
// the cursor is visible, its underline over the two lowest lines of its cell.
std::string windowPictureDifference(const WindowImage& image, const Screen& screen, const InputCursor& cursor);

}  // namespace numerology::testing
