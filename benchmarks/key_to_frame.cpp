// key_to_frame WINDOW COUNT: how long the program's window takes to show a
// typed key. At the name prompt it types "a" and Backspace in turn through
// XTest, as xdotool does, and polls the window's pixels until the glyph part
// of the prompt's row (row 12) changes; it prints each latency in ms, from
// just before the key to the end of the first poll that saw the change. The
// blinking cursor is an underline below the glyphs, so it changes nothing
// that is watched.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "benchmarks/x_window.h"

namespace {

using numerology::bench::Area;
using numerology::bench::areaBytes;
using numerology::bench::kCellHeight;
using numerology::bench::kScreenWidth;

constexpr int kPromptRowTop = 11 * kCellHeight;
constexpr int kGlyphLines = 12;
constexpr auto kGiveUp = std::chrono::seconds(2);
constexpr auto kSettle = std::chrono::milliseconds(60);

using Clock = std::chrono::steady_clock;
using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);

// The glyph lines of the prompt's row, wherever the window shows the screen.
Area watchedArea(Display* display, Window window) {
  const numerology::bench::Placement placement = numerology::bench::placementOf(display, window);
  return {placement.left, placement.top + kPromptRowTop * placement.scale,
          static_cast<unsigned>(kScreenWidth * placement.scale), static_cast<unsigned>(kGlyphLines * placement.scale)};
}

// From the start to the end of the first poll that sees the area differ from
// before: the clock is read after every poll, so the figure includes the
// poll that saw the change rather than stopping where that poll began.
std::optional<Clock::duration> timeUntilChanged(Display* display, Window window, const Area& area,
                                                const std::vector<char>& before, Clock::time_point start) {
  for (;;) {
    const bool changed = areaBytes(display, window, area) != before;
    const Clock::duration elapsed = Clock::now() - start;
    if (changed) return elapsed;
    if (elapsed >= kGiveUp) return std::nullopt;
  }
}

void pressAndRelease(Display* display, FakeKeyEvent fakeKey, KeySym symbol) {
  const unsigned keycode = XKeysymToKeycode(display, symbol);
  fakeKey(display, keycode, True, CurrentTime);
  fakeKey(display, keycode, False, CurrentTime);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: key_to_frame WINDOW COUNT\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int count = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
  auto fakeKey = xtest != nullptr ? reinterpret_cast<FakeKeyEvent>(dlsym(xtest, "XTestFakeKeyEvent")) : nullptr;
  if (display == nullptr || fakeKey == nullptr) {
    std::fprintf(stderr, "key_to_frame: needs an X display with the XTest extension (libXtst.so.6)\n");
    return 1;
  }
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(kSettle);
  const Area area = watchedArea(display, window);
  for (int at = 0; at < count; ++at) {
    const std::vector<char> before = areaBytes(display, window, area);
    const Clock::time_point start = Clock::now();
    pressAndRelease(display, fakeKey, at % 2 == 0 ? XK_a : XK_BackSpace);
    const std::optional<Clock::duration> latency = timeUntilChanged(display, window, area, before, start);
    if (!latency) {
      std::fprintf(stderr, "key_to_frame: the window did not change within 2 s of a key\n");
      return 1;
    }
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(*latency).count());
    std::this_thread::sleep_for(kSettle);
  }
  XCloseDisplay(display);
  return 0;
}
