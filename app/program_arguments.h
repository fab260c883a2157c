#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace numerology {

// The dialogue takes no settings; around it the program answers --help, -h
// and --version, as Unix programs do, and refuses anything else. Answers what
// the arguments after the program's name ask for, on standard output, or
// refuses them in one line on standard error, and gives the exit status
// then: 0 for an answer, 2 for a refusal, 1 when the answer cannot be
// written. Gives nothing when there are no arguments and the dialogue is to
// run. The first --help, -h or --version before a "--" wins over the rest.
std::optional<int> answerArguments(std::span<const std::string_view> arguments);

}  // namespace numerology
