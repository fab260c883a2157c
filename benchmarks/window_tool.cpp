// window_tool: what the bench scripts and the package check ask of a window
// on the X display ($DISPLAY).
//
//   window_tool shows WINDOW SCREEN.png [SECONDS]
//     waits until the window shows the screen of SCREEN.png (640x480, at
//     whatever whole scale the window has; one text cell, the cursor's, may
//     differ). Status 0 once it does, 1 when it has not within SECONDS
//     (default 10).
//   window_tool close WINDOW
//     asks the window to close, as a window manager's close button does
//     (WM_DELETE_WINDOW).
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "benchmarks/picture_file.h"
#include "benchmarks/screen_match.h"
#include "benchmarks/x_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: window_tool shows WINDOW SCREEN.png [SECONDS]\n"
    "       window_tool close WINDOW\n";
constexpr auto kPoll = std::chrono::milliseconds(20);

bool waitUntilShown(Display* display, Window window, const std::string& screenPath, double seconds) {
  numerology::bench::WindowCapture capture(display);
  const numerology::bench::ScreenMatcher screen(numerology::bench::readPicture(screenPath),
                                                XDisplayWidth(display, XDefaultScreen(display)),
                                                XDisplayHeight(display, XDefaultScreen(display)));
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    const std::optional<numerology::bench::PixelRows> shown = capture.read(window);
    if (shown && screen.shownIn(*shown)) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

void askToClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

int run(int argc, char** argv, Display* display) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if ((command == "shows" && (argc == 4 || argc == 5)) || (command == "close" && argc == 3)) {
    const Window window = std::strtoul(argv[2], nullptr, 0);
    if (command == "close") {
      askToClose(display, window);
      return 0;
    }
    const double seconds = argc == 5 ? std::stod(argv[4]) : 10;
    if (waitUntilShown(display, window, argv[3], seconds)) return 0;
    std::fprintf(stderr, "window_tool: the window did not show %s within %g s\n", argv[3], seconds);
    return 1;
  }
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("window_tool: cannot open the X display\n", stderr);
    return 1;
  }
  numerology::bench::ignoreXErrors();
  int status = 1;
  try {
    status = run(argc, argv, display);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_tool: %s\n", error.what());
  }
  XCloseDisplay(display);
  return status;
}
