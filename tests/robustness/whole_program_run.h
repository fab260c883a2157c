#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "console/backend.h"
#include "console/screen/screen.h"
#include "tests/robustness/key_script.h"

namespace numerology::testing {

// How a run of the whole program stopped, when it stopped as it may.
struct RunResult {
  enum class Ending { EndedWithStatusZero, WaitingForInput };
  Ending ending = Ending::WaitingForInput;
  std::size_t keysTyped = 0;
  std::size_t keysRead = 0;
  double simulatedSeconds = 0;
  // The most music entries that waited at once; 32 is a full queue, which
  // raises the music-queue event.
  int mostWaiting = 0;
  // The screen as it stood when the run stopped, and the input cursor.
  Screen screen;
  InputCursor cursor;
};

// A run that stopped in a way it must not: another exit status, an exception,
// a run-away clock, keys asked for outside a typed line, music still playing
// after the end.
class RunFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the program from its start on the headless backend with these keys.
RunResult runWholeProgram(const KeyScript& script);

}  // namespace numerology::testing
