#pragma once

#include <string>

#include "numerology/program_state.h"

namespace numerology {

// The name, the date digits and every value that the calculation computed, as
// one JSON object keyed by the names of the program's records; numbered values
// (energyCount, lifeDigit, decadeLevel, the graph's levels in pixels) are
// arrays from index 1. The square of Pythagoras comes beside the counts, as
// "grid" (its rows 1 4 7, 2 5 8 and 3 6 9, each cell a text such as "11",
// "" for a digit not counted) and "gridLines" (the counts along its "rows",
// "columns" and "diagonals", 1-5-9 then 3-5-7), and after them "meanings":
// what the counts tend to say, as "digits" (1 to 9, each its "digit", "count"
// and "text"), "lines" (in the order of gridLines, each its "cells" such as
// "1-4-7", "count", "name" and "text") and the "note" that goes with them.
std::string readingJson(const ProgramState& state);

}  // namespace numerology
