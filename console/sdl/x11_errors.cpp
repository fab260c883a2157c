#include "console/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace numerology {

namespace {

XErrorHandler previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler(display, error);
}

}  // namespace

void ignoreMessagesToGoneWindows() {
  // Once a process: a second time would find this handler there already.
  if (previousHandler == nullptr) previousHandler = XSetErrorHandler(onXError);
}

}  // namespace numerology
