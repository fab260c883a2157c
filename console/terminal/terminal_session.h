#pragma once

#include <string>
#include <string_view>

namespace numerology {

// What reached the session from outside since it was last asked.
struct SessionSignals {
  bool resized = false;        // the window changed size, or the program was continued
  bool quitRequested = false;  // SIGINT, SIGTERM or SIGHUP
};

// The terminal on standard input and output, taken over for the life of this
// object: raw keyboard, alternate screen, no cursor, no line wrap. The terminal
// is given back as it was found on every way out: when this is destroyed, and
// from the signal handlers of SIGINT, SIGTERM, SIGHUP and of every signal
// whose default action ends the program, which restore it before that action
// runs. What the program and its
// libraries write to a terminal stderr meanwhile would tear the picture, so it
// is held back and written out once the terminal is restored.
class TerminalSession {
 public:
  // Throws std::runtime_error when standard input is no terminal.
  TerminalSession();
  ~TerminalSession();

  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  void write(std::string_view bytes) const;
  // Waits until input arrives, a signal comes, or the timeout ends (seconds;
  // negative waits without end).
  void wait(double timeoutSeconds) const;
  // The bytes typed so far, without waiting; empty when there are none.
  // Throws QuitRequested when the terminal has gone away.
  std::string readAvailable() const;
  SessionSignals takeSignals() const;

  // The terminal's size in cells, and in pixels where it tells (else 0).
  struct Size {
    int columns = 0;
    int rows = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
  };
  Size size() const;

  // Sequences to undo on the way out, besides the session's own.
  void alsoRestore(std::string_view sequence);
};

}  // namespace numerology
