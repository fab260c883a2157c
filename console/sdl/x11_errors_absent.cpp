#include "console/sdl/x11_errors.h"

namespace numerology {

// Built where there is no Xlib, and so no X11 driver in SDL to lose a message.
void ignoreMessagesToGoneWindows() {}

}  // namespace numerology
