#pragma once

#include "console/screen/screen.h"
#include "numerology/program_state.h"

namespace numerology {

// The square of Pythagoras of a reading as a screen of its own, written in
// the program's font and text colours on the palette of programScreen, one of
// the program's screens: a heading with the birth date and the name, the
// square as a table, and the counts along its lines. The program itself has
// no such screen.
Screen squareScreen(const ProgramState& state, const Screen& programScreen);

}  // namespace numerology
