#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace numerology {

// numerology-card with these arguments (the program name left out): writes
// the reading, the help or the version to out, flushed, or one line to errors
// that says what went wrong, and returns the exit status: 0 when done, 2 for a
// wrong argument, 1 when the output or a picture could not be written.
int runCardCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors);

}  // namespace numerology
