#include "tests/e2e/busy_x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>

namespace numerology::testing {

BusyXClient::BusyXClient(const std::string& display) : thread_([this, display] { readScreenOver(display); }) {
  while (!started_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

BusyXClient::~BusyXClient() {
  stop_ = true;
  thread_.join();
}

void BusyXClient::readScreenOver(const std::string& display) {
  // Its own connection, used by this thread alone; Xlib makes itself safe
  // for threads as it loads.
  Display* connection = XOpenDisplay(display.c_str());
  while (connection != nullptr && !stop_) {
    ::Screen* screen = XDefaultScreenOfDisplay(connection);
    XImage* image =
        XGetImage(connection, XRootWindowOfScreen(screen), 0, 0, static_cast<unsigned int>(XWidthOfScreen(screen)),
                  static_cast<unsigned int>(XHeightOfScreen(screen)), XAllPlanes(), ZPixmap);
    if (image != nullptr) XDestroyImage(image);
    started_ = true;
  }
  // Should the connection fail, the server is simply not kept busy.
  started_ = true;
  if (connection != nullptr) XCloseDisplay(connection);
}

}  // namespace numerology::testing
