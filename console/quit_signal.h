#pragma once

#include "console/backend.h"

namespace numerology {

// Ends the program as the quit asks, once the window or the terminal has been
// given back: by the signal that asked, with its default action, so that the
// shell sees 128 + its number and a calling script stops. Returns the exit
// status to end with when no signal asked (0), or when the signal did not end
// the program after all.
int endAsAsked(const QuitRequested& quit);

}  // namespace numerology
