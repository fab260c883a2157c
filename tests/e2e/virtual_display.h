#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/screen/screen.h"
#include "tests/e2e/child_process.h"

struct _XDisplay;

namespace numerology::testing {

using WindowId = unsigned long;

// What a window shows, pixel by pixel, row by row from the top.
struct WindowImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

// An X server of the test's own (Xvfb, on a display number it chose itself),
// and what the tests do with the windows on it. Ends the server when destroyed.
class VirtualDisplay {
 public:
  // Width and height of the server's screen.
  VirtualDisplay(int width, int height, const std::string& logPath);
  ~VirtualDisplay();

  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // The DISPLAY value for programs to use it, e.g. ":93".
  const std::string& name() const { return name_; }

  // The viewable top-level window of the process, once it has one; nothing
  // when none appeared within the time given.
  std::optional<WindowId> waitForWindowOf(pid_t pid, std::chrono::milliseconds limit);
  WindowImage capture(WindowId window);
  // The width and height of the first icon the window names for the desktop
  // (_NET_WM_ICON); nothing when it names none.
  std::optional<std::pair<long, long>> iconSize(WindowId window);
  // Sends typing to the window.
  void focus(WindowId window);
  // What a window manager sends when the user clicks the close button; throws
  // when the window is gone.
  void requestClose(WindowId window);

 private:
  std::optional<WindowId> windowOf(pid_t pid);
  // The first numbers, at most count, of a 32-bit property; none when the window has no such property.
  std::vector<long> cardinals(WindowId window, unsigned long property, long count);

  std::unique_ptr<ChildProcess> server_;
  std::string name_;
  _XDisplay* connection_ = nullptr;
};

}  // namespace numerology::testing
