#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"

namespace numerology {

// Why the program cannot run in the terminal it was started in, such as
// "standard input is not a terminal"; nothing when standard input and output
// are both a terminal to run in.
std::optional<std::string> whyNoTerminal();

// The real program in the text terminal it was started in, for when there is
// no display: the text grid as text, graphics as braille characters or, where
// the terminal draws sixel images, as pixels; the keyboard read raw. SIGINT,
// SIGTERM and a hang-up turn into QuitRequested from whichever call sees them,
// and the terminal is given back as it was found on every way out.
//
// It takes the terminal over and asks it what it can draw; the answer is
// taken when it comes, and graphics drawn before it are drawn again if it
// brings sixel images. The terminal is drawn anew from the screen presented
// last whenever it changes size, so that screen must stay until the next is
// presented or the backend goes, as the Console's own screen does. Throws
// std::runtime_error when there is no terminal.
std::unique_ptr<Backend> openTerminalBackend();

}  // namespace numerology
