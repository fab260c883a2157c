#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace numerology {

// numerology-card with these arguments (the program name left out): writes
// the reading or the help to out, a one-line error to errors, and returns the
// exit status: 0 when done, 2 for a wrong argument, 1 when writing failed.
int runCardCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors);

}  // namespace numerology
