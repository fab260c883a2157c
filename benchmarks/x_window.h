#pragma once

// What the figures' timers read of a window through Xlib.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <vector>

#include "benchmarks/screen_match.h"

namespace numerology::bench {

struct Area {
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
};

// Where the window shows the screen, by the window's present size.
Placement placementOf(Display* display, Window window);

// The viewable top-level window that the process names as its own
// (_NET_WM_PID), once there is one.
std::optional<Window> viewableWindowOf(Display* display, pid_t pid);

// The area's pixels as the server sends them; empty when they cannot be read.
std::vector<char> areaBytes(Display* display, Window window, const Area& area);

// Reads windows' pixels through shared memory (MIT-SHM), which spares the
// server sending them over the socket: a whole window in a millisecond or
// two rather than tens. The memory, as large as the screen, is made and
// touched on both sides at the start, so no read pays for setting it up.
class WindowCapture {
 public:
  // Throws when the display has no shared-memory images.
  explicit WindowCapture(Display* display);
  ~WindowCapture();

  WindowCapture(const WindowCapture&) = delete;
  WindowCapture& operator=(const WindowCapture&) = delete;

  // The whole window's pixels, or nothing when they cannot be read (the
  // window is not viewable, or gone, or its pixels come in another layout
  // than 32-bit 0xRRGGBB). They stay valid until the next read.
  std::optional<PixelRows> read(Window window);

 private:
  bool imageFits(Window window);

  Display* display_;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
  int screenWidth_;
  int screenHeight_;
  XImage* image_ = nullptr;  // the segment seen as an image of the window's size
};

// Makes Xlib's errors about windows that are not there (yet or any more)
// failures of the call that met them, instead of the end of the program.
void ignoreXErrors();

}  // namespace numerology::bench
