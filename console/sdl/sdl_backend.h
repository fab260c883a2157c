#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "console/backend.h"

namespace numerology {

// There is no display to open the window on; what() says why, as in
// "cannot open a window on DISPLAY=:9 (no X server answers)".
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The icon the desktop shows for the window: size x size pixels of RGBA
// bytes, row by row from the top. The program's own comes from its main.
struct WindowIcon {
  int size = 0;
  std::span<const std::uint8_t> rgba;
};

// The real program's window, keyboard and clock. Waiting blocks until a key,
// the cursor's next blink or the deadline, so a program waiting at a prompt
// uses no processor time to speak of. Closing the window, SIGINT or SIGTERM
// turn into QuitRequested from whichever call sees them, naming the signal
// when one came. The window draws
// from the screen presented last, whenever it needs to, so that screen must
// stay until the next is presented or the backend goes, as the Console's own
// screen does.
//
// Throws NoDisplayError when there is no display, and a std::runtime_error
// when the window cannot be made.
std::unique_ptr<Backend> openSdlBackend(const WindowIcon& icon);

}  // namespace numerology
