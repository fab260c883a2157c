/*
 * Finds a process's window on the X display and copies windows' pixels out of the server. The
 * capture class keeps one shared-memory segment as large as the screen and lays an image header of
 * the current window's size over it, so repeated reads allocate no new pixel memory. Windows can
 * vanish between two requests, so failures come back as empty results; this relies on
 * ignoreXErrors having been called, since Xlib's default handler ends the process.
 */
#include "benchmarks/x_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace numerology::bench {

namespace {

// The leading :: is needed because this struct hides Xlib's function of the same name.
struct XFree {
  void operator()(void* pointer) const { ::XFree(pointer); }
};

struct XImageDestroy {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePointer = std::unique_ptr<XImage, XImageDestroy>;

// Reads one 32-bit item from the property. A window without it gives format 0 and no items, hence
// nullopt, which never equals a pid in the caller's comparison.
std::optional<long> ownerPid(Display* display, Window window, Atom pidProperty) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long remaining = 0;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(display, window, pidProperty, 0, 1, False, XA_CARDINAL, &type, &format, &items, &remaining,
                         &value) != Success) {
    return std::nullopt;
  }
  const std::unique_ptr<unsigned char, XFree> freed(value);
  if (format != 32 || items != 1) return std::nullopt;
  // Xlib hands 32-bit properties back as longs.
  long pid = 0;
  std::memcpy(&pid, value, sizeof pid);
  return pid;
}

bool viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

int ignore(Display*, XErrorEvent*) { return 0; }

}  // namespace

// A window that cannot be queried gives the default placement, left 0, top 0, scale 1, which looks
// the same as a real one.
Placement placementOf(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
  return placementIn(attributes.width, attributes.height);
}

std::optional<Window> viewableWindowOf(Display* display, pid_t pid) {
  // With True the atom is only looked up, not created: None means no client has named it yet, so
  // no window can carry it.
  const Atom pidProperty = XInternAtom(display, "_NET_WM_PID", True);
  if (pidProperty == None) return std::nullopt;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count) == 0) return std::nullopt;
  const std::unique_ptr<Window, XFree> freed(children);
  // Only direct children of the root are tried, from the bottom of the stack up, so the lowest
  // match wins.
  for (unsigned index = 0; index < count; ++index) {
    const Window window = children[index];
    if (ownerPid(display, window, pidProperty) == static_cast<long>(pid) && viewable(display, window)) return window;
  }
  return std::nullopt;
}

// Copies whole rows with any padding: a 16x32 area at 4 bytes a pixel gives 64 * 32 = 2048 bytes.
// Empty when the server refuses the area.
std::vector<char> areaBytes(Display* display, Window window, const Area& area) {
  const ImagePointer image(XGetImage(display, window, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap));
  if (!image) return {};
  return {image->data, image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) * image->height};
}

WindowCapture::WindowCapture(Display* display)
    : display_(display),
      screenWidth_(XDisplayWidth(display, XDefaultScreen(display))),
      screenHeight_(XDisplayHeight(display, XDefaultScreen(display))) {
  if (XShmQueryExtension(display) == 0) throw std::runtime_error("the X display has no shared-memory images (MIT-SHM)");
  // The root window is the screen: an image of it is the largest needed.
  image_ = XShmCreateImage(display, XDefaultVisual(display, XDefaultScreen(display)),
                           static_cast<unsigned>(XDefaultDepth(display, XDefaultScreen(display))), ZPixmap, nullptr,
                           &segment_, static_cast<unsigned>(screenWidth_), static_cast<unsigned>(screenHeight_));
  if (image_ == nullptr) throw std::runtime_error("cannot make a shared-memory image");
  // At 1280x1024 and 4 bytes a pixel this is 5120 * 1024 = 5242880 bytes.
  const std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(screenHeight_);
  segment_.shmid = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment_.shmid < 0) throw std::runtime_error(std::string("shmget: ") + std::strerror(errno));
  void* memory = ::shmat(segment_.shmid, nullptr, 0);
  // Marked for removal at once: it goes when the last process detaches.
  ::shmctl(segment_.shmid, IPC_RMID, nullptr);
  // shmat fails with the address -1.
  if (reinterpret_cast<std::intptr_t>(memory) == -1)
    throw std::runtime_error(std::string("shmat: ") + std::strerror(errno));
  segment_.shmaddr = image_->data = static_cast<char*>(memory);
  segment_.readOnly = False;
  std::memset(memory, 0, bytes);
  attached_ = XShmAttach(display, &segment_) != 0;
  // XShmAttach only queues its request, so a refusal by the server shows first in this trial read,
  // which waits for a reply.
  if (!attached_ || XShmGetImage(display, XDefaultRootWindow(display), image_, 0, 0, AllPlanes) == 0) {
    throw std::runtime_error("the X server cannot fill a shared-memory image");
  }
}

WindowCapture::~WindowCapture() {
  // A shared-memory image's destroy frees only the image, not the memory.
  XDestroyImage(image_);
  // The sync makes the server process the detach before the memory is unmapped here.
  if (attached_) XShmDetach(display_, &segment_);
  XSync(display_, False);
  ::shmdt(segment_.shmaddr);
}

// The image is the window's size, so that it reads the whole window.
bool WindowCapture::imageFits(Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window, &attributes) == 0 || attributes.width > screenWidth_ ||
      attributes.height > screenHeight_) {
    return false;
  }
  if (image_->width == attributes.width && image_->height == attributes.height) return true;
  // The new header reuses the same segment, which is why windows wider or taller than the screen
  // were refused above.
  XImage* resized =
      XShmCreateImage(display_, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, segment_.shmaddr,
                      &segment_, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height));
  if (resized == nullptr) return false;
  // The old header goes only once its replacement exists, so image_ stays usable when creation
  // fails.
  XDestroyImage(image_);
  image_ = resized;
  return true;
}

// The rows returned point into the shared segment: the next read overwrites them, and they end
// with this object.
std::optional<PixelRows> WindowCapture::read(Window window) {
  if (!imageFits(window) || XShmGetImage(display_, window, image_, 0, 0, AllPlanes) == 0) return std::nullopt;
  // With this layout a little-endian host reads each pixel directly as 0xRRGGBB; a 16-bit display,
  // for one, yields nullopt.
  if (image_->bits_per_pixel != 32 || image_->red_mask != 0xFF0000 || image_->green_mask != 0xFF00 ||
      image_->blue_mask != 0xFF || image_->byte_order != LSBFirst) {
    return std::nullopt;
  }
  // The segment is page-aligned and its rows are whole pixels long.
  return PixelRows{reinterpret_cast<const std::uint32_t*>(image_->data), image_->width, image_->height,
                   static_cast<std::size_t>(image_->bytes_per_line) / sizeof(std::uint32_t)};
}

void ignoreXErrors() { XSetErrorHandler(ignore); }

}  // namespace numerology::bench
