#pragma once

#include <string>
#include <string_view>

namespace numerology {

// What reached the session from outside since it was last asked.
struct SessionSignals {
  bool resized = false;  // the window changed size, or the program was continued
  int quitSignal = 0;    // SIGINT, SIGTERM or SIGHUP, when one came; else 0
};

// The terminal on standard input and output, taken over for the life of this
// object: raw keyboard, alternate screen, no cursor, no line wrap. The terminal
// is given back as it was found on every way out: when this is destroyed, at
// exit(), when a sanitizer ends the program, and from the signal handlers of
// every signal whose default action ends the program, which restore it before
// that action runs. SIGINT, SIGTERM and SIGHUP only note the request, which
// takeSignals gives. A stop (SIGTSTP, Ctrl+Z) gives the terminal back until
// the program is continued, and then takes it again. What the program and its
// libraries write to a terminal stderr meanwhile would tear the picture, so it
// is held back and written out once the terminal is restored.
//
// Output never waits long on a terminal that reads nothing: once a quit is
// asked for a write gives up, and the restore's own writes give up after half
// a second.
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

  // Sets a mode of the terminal besides the session's own: writes the
  // sequence now and again whenever the terminal is taken back after a stop,
  // and its undoing whenever the terminal is given back.
  void setMode(std::string_view set, std::string_view undo) const;
};

}  // namespace numerology
