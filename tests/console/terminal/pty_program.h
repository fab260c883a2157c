#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numerology::testing {

// A program on a pseudo-terminal of the test's own, its controlling terminal,
// on standard input, output and error: the test reads what it writes and types
// at it as a terminal emulator would, or, to play a frozen one, reads nothing.
// If it still runs when this is destroyed, it is killed.
class PtyProgram {
 public:
  // The program and its arguments; the environment is this process's with
  // the variables given ("NAME=value") put in, and those named alone taken out.
  PtyProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int columns = 80,
             int rows = 25);
  // A forked copy of this process that runs the function, then ends with status 0.
  explicit PtyProgram(const std::function<void()>& child, int columns = 80, int rows = 25);
  ~PtyProgram();

  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return pid_; }
  void type(std::string_view bytes) const;
  // Sets the terminal's size (and pixel size), which tells the program.
  void resize(int columns, int rows, int pixelWidth = 0, int pixelHeight = 0) const;

  // Reads until everything the program has written so far passes the test,
  // up to a generous limit; false when it never did.
  bool readUntil(const std::function<bool(std::string_view)>& test);
  bool readUntilItShows(std::string_view text);
  const std::string& output() const { return output_; }

  // The exit status once the program has ended (128 + the signal's number
  // when a signal ended it), reading its output meanwhile or not; nothing
  // when it was still running after the limit.
  enum class Reading { Read, DoNotRead };
  std::optional<int> waitForExit(std::chrono::milliseconds limit, Reading reading = Reading::Read);

  // The most memory the program has held, in KiB.
  long peakMemoryKiB() const;
  // The terminal's settings as the program's side of it has them.
  termios settings() const;

 private:
  void start(int columns, int rows);
  void readFor(std::chrono::milliseconds time);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string output_;
};

}  // namespace numerology::testing
