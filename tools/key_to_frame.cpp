// key_to_frame WINDOW COUNT: how long the program's window takes to show a
// typed key. At the name prompt it types "a" and Backspace in turn through
// XTest, as xdotool does, and polls the window's pixels until the glyph part
// of the prompt's row (row 12) changes; it prints each latency in ms, from
// just before the key to the end of the first poll that saw the change. The
// blinking cursor is an underline below the glyphs, so it changes nothing
// that is watched.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPromptRowTop = 11 * 16;
constexpr int kGlyphLines = 12;
constexpr auto kGiveUp = std::chrono::seconds(2);
constexpr auto kSettle = std::chrono::milliseconds(60);

using Clock = std::chrono::steady_clock;
using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);

struct WatchedArea {
  int x;
  int y;
  unsigned width;
  unsigned height;
};

// The window shows the screen at a whole scale, centred on its border.
WatchedArea watchedArea(Display* display, Window window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  const int scale = std::max(1, std::min(attributes.width / kScreenWidth, attributes.height / kScreenHeight));
  const int left = (attributes.width - kScreenWidth * scale) / 2;
  const int top = (attributes.height - kScreenHeight * scale) / 2;
  return {left, top + kPromptRowTop * scale, static_cast<unsigned>(kScreenWidth * scale),
          static_cast<unsigned>(kGlyphLines * scale)};
}

std::vector<char> pixels(Display* display, Window window, const WatchedArea& area) {
  XImage* image = XGetImage(display, window, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<char> bytes(image->data,
                          image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) * image->height);
  XDestroyImage(image);
  return bytes;
}

// From the start to the end of the first poll that sees the area differ from
// before: the clock is read after every poll, so the figure includes the
// poll that saw the change rather than stopping where that poll began.
std::optional<Clock::duration> timeUntilChanged(Display* display, Window window, const WatchedArea& area,
                                                const std::vector<char>& before, Clock::time_point start) {
  for (;;) {
    const bool changed = pixels(display, window, area) != before;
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
  const WatchedArea area = watchedArea(display, window);
  for (int at = 0; at < count; ++at) {
    const std::vector<char> before = pixels(display, window, area);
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
