#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace numerology::testing {

// Another client of an X server, reading the whole screen over and over as a
// screen recorder would, for as long as this lives. A server busy with it
// takes the requests that a program sends on two connections in whatever
// order it gets to them: a message SDL sends its window on one may then come
// after the window's destruction on the other.
class BusyXClient {
 public:
  // Returns once the server is busy with it.
  explicit BusyXClient(const std::string& display);
  ~BusyXClient();

  BusyXClient(const BusyXClient&) = delete;
  BusyXClient& operator=(const BusyXClient&) = delete;

 private:
  void readScreenOver(const std::string& display);

  std::atomic<bool> started_ = false;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace numerology::testing
