#pragma once

#include <string>

namespace numerology {

// What the terminal shows while it is smaller than the text grid needs (80
// columns, rowsNeeded rows): a plain message, word-wrapped to the columns
// there are, in the terminal's own colours. It says that keys typed meanwhile
// are ignored, as they are.
std::string sizeNotice(int columns, int rows, int rowsNeeded);

}  // namespace numerology
