#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>

#include "console/input/key.h"
#include "console/screen/screen.h"

namespace numerology {

// Where the blinking input cursor stands while a line is typed. It is drawn over
// the presented picture, never into the screen's pixels.
struct InputCursor {
  bool visible = false;
  int row = 1;     // 1..25
  int column = 1;  // 1..80
  int colour = 15;
  // The line is read as a number: a phone's keyboard may offer digits.
  bool number = false;

  friend bool operator==(const InputCursor&, const InputCursor&) = default;
};

// The cursor is an underline, the lowest pixel lines of its cell. It blinks,
// shown for one half period and hidden for the next, for an even number of
// half periods (under five seconds, so that it rests shown), then rests shown:
// a program left waiting then wakes for nothing, and no one is made to watch
// something blink for long.
constexpr int kCursorHeight = 2;
constexpr double kCursorBlinkHalfPeriod = 0.27;
constexpr int kCursorBlinkHalfPeriodsBeforeRest = 18;

// The user closed the window or asked the program to stop (SIGINT, SIGTERM,
// SIGHUP, or the terminal hung up): the program ends at once, with status 0
// for the window, and by the signal otherwise (endAsAsked, quit_signal.h), so
// that a shell sees the signal as it expects to.
struct QuitRequested {
  int signal = 0;  // the signal that asked; 0 for the window closed
};

// What lies under the Console: a place to show the screen, a keyboard and a
// clock. Times are seconds on the backend's own monotonic clock, which starts
// at 0. The sound device is a piece of its own beside it (audio_device.h).
class Backend {
 public:
  virtual ~Backend() = default;

  virtual void present(const Screen& screen, const InputCursor& cursor) = 0;
  // The next key typed, or nothing when none came before the deadline. Keys
  // typed while the program was busy are kept, in order, until asked for.
  virtual std::optional<Key> nextKey(double deadline) = 0;
  // Waits until the deadline, keeping the keys typed meanwhile.
  virtual void waitUntil(double deadline) = 0;
  virtual double now() const = 0;
  // The reading whose summary the screen shows: its name and its date written
  // DD.MM.YYYY (empty where a digit is not a whole 0 to 9), or two empty
  // texts once a new reading starts. Only a backend that offers more than the
  // screen does anything with it: the page shares, copies and explains it.
  virtual void showReading(std::string_view /*name*/, std::string_view /*date*/) {}
};

}  // namespace numerology
