#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include "console/backend.h"

namespace numerology {

// There is no display to open the window on; what() says why, as in
// "cannot open a window on DISPLAY=:9 (no X server answers)".
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The real program's window, keyboard and clock. Waiting blocks
// until a key, the cursor's next blink or the deadline, so a program waiting
// at a prompt uses no processor time to speak of. Closing the window, SIGINT
// or SIGTERM turn into QuitRequested from whichever call sees them, naming
// the signal when one came.
class SdlBackend : public Backend {
 public:
  // Throws NoDisplayError when there is no display, and a std::runtime_error
  // when the window cannot be made.
  SdlBackend();
  ~SdlBackend() override;

  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The window draws from the screen presented last, whenever it needs to,
  // so that screen must stay until the next is presented or the backend goes,
  // as the Console's own screen does.
  void present(const Screen& screen, const InputCursor& cursor) override;
  std::optional<Key> nextKey(double deadline) override;
  void waitUntil(double deadline) override;
  double now() const override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace numerology
