/*
 * Runs a private Xvfb server for a test, finds a program's window on it, reads the window's pixels
 * and icon size, and sends it focus or a close request. The constructor starts the server, reads
 * the display number from a pipe and opens the one connection the other methods share.
 * waitForWindowOf turns a process id into the window id that the rest take. X errors go to a
 * handler that stores their code in lastError, so a call on a vanished window shows up in its
 * return value or in that variable.
 */
#include "tests/e2e/virtual_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <csignal>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace numerology::testing {

namespace {

constexpr std::chrono::milliseconds kServerStartLimit{10000};
constexpr std::chrono::milliseconds kPollInterval{20};

// Reads the display number that Xvfb writes once it takes connections.
std::string displayNumberFrom(int descriptor) {
  std::string number;
  pollfd ready{descriptor, POLLIN, 0};
  char character = 0;
  // The time limit applies to each character, not to the whole number. If Xvfb exits early, the
  // pipe reaches its end, read returns 0 and the loop stops without waiting out the limit.
  while (poll(&ready, 1, static_cast<int>(kServerStartLimit.count())) == 1 && read(descriptor, &character, 1) == 1 &&
         character != '\n') {
    number += character;
  }
  if (number.empty()) throw std::runtime_error("Xvfb did not say which display it took");
  return number;
}

// Where one colour channel sits in a pixel, whatever the visual's mask; worked
// out once an image, as a capture reads a million pixels for each.
class Channel {
 public:
  // A zero mask needs its own case because countr_zero would then give the full width of the type,
  // and shifting by that is undefined. Mask 0xF800 gives shift 11 and largest value 31.
  explicit Channel(unsigned long mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), largest_(mask >> shift_) {}

  // The channel's value in the pixel, scaled to 8 bits.
  std::uint8_t of(unsigned long pixel) const {
    if (largest_ == 0) return 0;
    // Multiplying before dividing keeps the precision: with a largest value of 31, a channel value
    // of 16 becomes 16 * 255 / 31 = 131.
    return static_cast<std::uint8_t>(((pixel & mask_) >> shift_) * 255 / largest_);
  }

 private:
  unsigned long mask_;
  int shift_;
  unsigned long largest_;
};

// Xlib's own handler ends the whole test on any error, such as a request about
// a window whose program has just ended; noted here instead, the error fails
// only the check that made the request.
int lastError = Success;

// Xlib ignores the returned value; what matters is that the handler returns, so the test carries
// on.
int noteError(Display*, XErrorEvent* error) {
  lastError = error->error_code;
  return 0;
}

// Releases what Xlib handed out, however the caller leaves.
template <typename Pointer>
struct XFreed {
  Pointer* pointer = nullptr;
  ~XFreed() {
    if (pointer != nullptr) XFree(pointer);
  }
};

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height, const std::string& logPath) {
  int descriptors[2];
  if (pipe2(descriptors, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
  // Only a copy without close-on-exec reaches Xvfb.
  const int inherited = fcntl(descriptors[1], F_DUPFD, 10);
  // The duplicate, numbered 10 or higher, now stands in for the original write end.
  close(descriptors[1]);
  try {
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(inherited), "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
        environmentWith({}), logPath);
  } catch (...) {
    close(inherited);
    close(descriptors[0]);
    throw;
  }
  // The parent must drop its write end too, or the pipe would never reach its end when Xvfb dies
  // before writing a number.
  close(inherited);
  const std::string number = displayNumberFrom(descriptors[0]);
  close(descriptors[0]);
  name_ = ":" + number;
  // The handler applies to the whole process, not just to this connection, and is in place before
  // the first request.
  XSetErrorHandler(noteError);
  connection_ = XOpenDisplay(name_.c_str());
  if (connection_ == nullptr) throw std::runtime_error("cannot connect to Xvfb on " + name_);
}

VirtualDisplay::~VirtualDisplay() {
  // The connection closes while the server still runs; losing the server under an open connection
  // is a fatal error in Xlib, which ends the process.
  if (connection_ != nullptr) XCloseDisplay(connection_);
  server_->sendSignal(SIGTERM);
  server_->waitForExit(kServerStartLimit);
}

std::optional<WindowId> VirtualDisplay::waitForWindowOf(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Looking before checking the deadline gives at least one try, even with a limit of zero.
    if (const std::optional<WindowId> window = windowOf(pid)) return window;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<WindowId> VirtualDisplay::windowOf(pid_t pid) {
  // True asks for an existing atom only: as long as no client has named the property, no window
  // can carry it.
  const Atom pidProperty = XInternAtom(connection_, "_NET_WM_PID", True);
  if (pidProperty == 0) return std::nullopt;
  Window root = 0;
  Window parent = 0;
  XFreed<Window> children;
  unsigned int count = 0;
  // This lists the direct children of the root, so a window placed inside another one is not
  // found.
  if (XQueryTree(connection_, XDefaultRootWindow(connection_), &root, &parent, &children.pointer, &count) == 0) {
    return std::nullopt;
  }
  for (unsigned int index = 0; index < count; ++index) {
    const Window window = children.pointer[index];
    const std::vector<long> owner = cardinals(window, pidProperty, 1);
    XWindowAttributes attributes;
    // The window may vanish after the listing; cardinals then comes back empty or the attributes
    // call returns 0, and the search moves on.
    if (owner.size() == 1 && owner[0] == static_cast<long>(pid) &&
        XGetWindowAttributes(connection_, window, &attributes) != 0 && attributes.map_state == IsViewable) {
      return window;
    }
  }
  return std::nullopt;
}

std::optional<std::pair<long, long>> VirtualDisplay::iconSize(WindowId window) {
  const Atom iconProperty = XInternAtom(connection_, "_NET_WM_ICON", True);
  if (iconProperty == None) return std::nullopt;
  // The first icon's width, then its height.
  const std::vector<long> size = cardinals(window, iconProperty, 2);
  if (size.size() != 2) return std::nullopt;
  return std::pair{size[0], size[1]};
}

std::vector<long> VirtualDisplay::cardinals(WindowId window, unsigned long property, long count) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long remaining = 0;
  XFreed<unsigned char> value;
  // The length counts 32-bit units, so it equals the number of values wanted. A missing property
  // comes back with format 0 and is caught by the format test.
  if (XGetWindowProperty(connection_, window, property, 0, count, False, AnyPropertyType, &type, &format, &items,
                         &remaining, &value.pointer) != Success ||
      format != 32) {
    return {};
  }
  // Xlib hands 32-bit properties back as longs.
  std::vector<long> numbers(items);
  // Each item takes sizeof(long) bytes in the buffer, 8 on 64-bit Linux, although the property
  // itself holds 32-bit values.
  std::memcpy(numbers.data(), value.pointer, items * sizeof(long));
  return numbers;
}

WindowImage VirtualDisplay::capture(WindowId window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection_, window, &attributes) == 0) {
    throw std::runtime_error("the window is gone");
  }
  // The server refuses this for a window that is not viewable or reaches beyond the screen, and
  // the result is then null.
  XImage* image = XGetImage(connection_, window, 0, 0, static_cast<unsigned int>(attributes.width),
                            static_cast<unsigned int>(attributes.height), XAllPlanes(), ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the window's pixels");
  WindowImage picture{attributes.width, attributes.height, {}};
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  const Channel red(image->red_mask);
  const Channel green(image->green_mask);
  const Channel blue(image->blue_mask);
  // Rows form the outer loop, so pixel (x, y) lands at index y * width + x, which readers of the
  // image rely on.
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.pixels.push_back(Rgb{red.of(pixel), green.of(pixel), blue.of(pixel)});
    }
  }
  XDestroyImage(image);
  return picture;
}

void VirtualDisplay::focus(WindowId window) {
  XRaiseWindow(connection_, window);
  XSetInputFocus(connection_, window, RevertToParent, CurrentTime);
  // Waits until the server has handled both requests, so that typing sent afterwards finds the
  // focus already moved.
  XSync(connection_, False);
}

void VirtualDisplay::requestClose(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // Clears any code left by an earlier request, so that the check below doesn't blame this one for
  // it.
  lastError = Success;
  // With an empty event mask the server sends the event to the client that created the window.
  XSendEvent(connection_, window, False, NoEventMask, &event);
  // Errors arrive asynchronously; the round trip brings in one caused by the send before lastError
  // is read.
  XSync(connection_, False);
  if (lastError != Success) throw std::runtime_error("the window was gone before it could be closed");
}

}  // namespace numerology::testing
