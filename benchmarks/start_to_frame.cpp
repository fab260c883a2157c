// start_to_frame: how long a program takes from its start to its first whole
// picture, seen from outside it.
//
//   start_to_frame window SCREEN.png -- COMMAND [ARGUMENT...]
//     polls the X display ($DISPLAY) until the command's window shows the
//     screen of SCREEN.png (640x480, at whatever whole scale the window has;
//     one text cell, the cursor's, may differ).
//   start_to_frame terminal FRAME -- COMMAND [ARGUMENT...]
//     runs the command in a pseudo-terminal of its own (80x25, raw) and reads
//     until the command has written the bytes of FRAME; it fails if they
//     differ.
//   start_to_frame record FRAME -- COMMAND [ARGUMENT...]
//     runs the command as the terminal form does and saves in FRAME what it
//     writes until it has been quiet for a second: the frame that the
//     terminal form then waits for.
//
// The clock starts in the child just before it calls exec, and is read again
// after every poll of the display or read of the terminal; the figure ends at
// the reading after the poll that saw the picture, so it includes that poll.
// It prints "ELAPSED POLL": both in ms, POLL being what that last poll took.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "benchmarks/picture_file.h"
#include "benchmarks/screen_match.h"
#include "benchmarks/x_window.h"

namespace {

using numerology::bench::Picture;
using Clock = std::chrono::steady_clock;

constexpr auto kGiveUp = std::chrono::seconds(10);
constexpr auto kQuietAfterFrame = std::chrono::seconds(1);
constexpr unsigned short kTerminalColumns = 80;
constexpr unsigned short kTerminalRows = 25;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void failWithErrno(const std::string& what) { throw Failure(what + ": " + std::strerror(errno)); }

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// The command as a child process, ended (if still running) when this goes.
class Child {
 public:
  // Runs the command with standard input, output and error on the terminal
  // given, or on the parent's when there is none. Returns once the command
  // runs, so that every poll after it is of the command's start.
  Child(const std::vector<char*>& command, const std::optional<std::string>& terminal) {
    std::array<int, 2> report{};
    if (::pipe2(report.data(), O_CLOEXEC) != 0) failWithErrno("pipe2");
    pid_ = ::fork();
    if (pid_ < 0) failWithErrno("fork");
    if (pid_ == 0) becomeCommand(command, terminal, report[1]);
    ::close(report[1]);
    takeReport(report[0]);
  }
  ~Child() {
    if (running_) ::kill(pid_, SIGTERM);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  Clock::time_point execAt() const { return execAt_; }

  // Fails once the command has ended on its own.
  void checkRunning() {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return;
    running_ = false;
    pid_ = 0;
    throw Failure("the command ended (status " + std::to_string(status) + ") before its first picture");
  }

 private:
  // Only async-signal-safe calls from here to exec: the parent may hold
  // locks that no thread of the child will ever release. The child writes
  // the clock just before exec, and errno after an exec that failed, into
  // the pipe, which a successful exec closes.
  [[noreturn]] static void becomeCommand(const std::vector<char*>& command, const std::optional<std::string>& terminal,
                                         int report) {
    if (terminal) {
      ::setsid();
      // The first terminal a session leader opens becomes its controlling one.
      const int descriptor = ::open(terminal->c_str(), O_RDWR);
      if (descriptor < 0) ::_exit(127);
      for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(descriptor, standard);
      if (descriptor > STDERR_FILENO) ::close(descriptor);
    }
    const Clock::rep now = Clock::now().time_since_epoch().count();
    if (::write(report, &now, sizeof now) != sizeof now) ::_exit(127);
    ::execvp(command[0], command.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
    ::_exit(127);
  }

  void takeReport(int report) {
    Clock::rep ticks = 0;
    int error = 0;
    const bool noted = readWhole(report, &ticks, sizeof ticks);
    const bool execFailed = noted && readWhole(report, &error, sizeof error);
    ::close(report);
    if (!noted) throw Failure("the command could not be started");
    if (execFailed) throw Failure(std::string("cannot run the command: ") + std::strerror(error));
    execAt_ = Clock::time_point(Clock::duration(ticks));
  }

  static bool readWhole(int descriptor, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
      const ssize_t got = ::read(descriptor, bytes, size);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      bytes += got;
      size -= static_cast<std::size_t>(got);
    }
    return true;
  }

  pid_t pid_ = 0;
  bool running_ = true;
  Clock::time_point execAt_;
};

struct Timing {
  Clock::duration elapsed;
  Clock::duration lastPoll;
};

// Polls until `seen` returns true, reading the clock after every poll. Each
// round first waits as `wait` does, which is not counted as the poll's cost.
template <typename Wait, typename Seen>
Timing pollUntil(Child& child, Wait wait, Seen seen) {
  for (;;) {
    wait();
    const Clock::time_point pollStart = Clock::now();
    const bool done = seen();
    const Clock::time_point pollEnd = Clock::now();
    if (done) return {pollEnd - child.execAt(), pollEnd - pollStart};
    child.checkRunning();
    if (pollEnd - child.execAt() >= kGiveUp) throw Failure("no first picture within 10 s");
  }
}

Timing timeWindow(const std::string& screenPath, const std::vector<char*>& command) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) throw Failure("cannot open the X display");
  numerology::bench::ignoreXErrors();
  std::optional<numerology::bench::WindowCapture> capture(std::in_place, display);
  const numerology::bench::ScreenMatcher screen(numerology::bench::readPicture(screenPath),
                                                XDisplayWidth(display, XDefaultScreen(display)),
                                                XDisplayHeight(display, XDefaultScreen(display)));
  Child child(command, std::nullopt);
  std::optional<Window> window;
  const Timing timing = pollUntil(
      child, [] {},
      [&] {
        if (!window) window = numerology::bench::viewableWindowOf(display, child.pid());
        if (!window) return false;
        const std::optional<numerology::bench::PixelRows> shown = capture->read(*window);
        return shown && screen.shownIn(*shown);
      });
  capture.reset();
  XCloseDisplay(display);
  return timing;
}

// A pseudo-terminal of the given size, raw both ways, so that what a program
// writes arrives unchanged: the same bytes from the program and from cat.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) failWithErrno("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) failWithErrno("unlockpt");
    const winsize size{kTerminalRows, kTerminalColumns, 0, 0};
    if (::ioctl(master_, TIOCSWINSZ, &size) != 0) failWithErrno("TIOCSWINSZ");
    termios settings{};
    if (::tcgetattr(master_, &settings) != 0) failWithErrno("tcgetattr");
    ::cfmakeraw(&settings);
    if (::tcsetattr(master_, TCSANOW, &settings) != 0) failWithErrno("tcsetattr");
  }
  ~PseudoTerminal() { ::close(master_); }

  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  std::string slaveName() const { return ::ptsname(master_); }

  // Whether something came to read within the time given.
  bool waitForBytes(std::chrono::milliseconds limit) const {
    pollfd watched{master_, POLLIN, 0};
    return ::poll(&watched, 1, static_cast<int>(limit.count())) > 0;
  }

  // What there is to read; "" when nothing is, or when every writer has
  // gone, which reads as an error.
  std::string readAvailable() const {
    if (!waitForBytes(std::chrono::milliseconds(0))) return {};
    char buffer[65536];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
  }

 private:
  int master_ = -1;
};

std::string fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Failure("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Where the bytes read part from the frame, if they do.
std::optional<std::size_t> firstDifference(std::string_view read, std::string_view frame) {
  const std::size_t common = std::min(read.size(), frame.size());
  const auto [inRead, inFrame] =
      std::mismatch(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(common), frame.begin());
  if (inRead != read.begin() + static_cast<std::ptrdiff_t>(common)) {
    return static_cast<std::size_t>(inRead - read.begin());
  }
  if (read.size() > frame.size()) return frame.size();
  return std::nullopt;
}

Timing timeTerminal(const std::string& framePath, const std::vector<char*>& command) {
  const std::string frame = fileBytes(framePath);
  if (frame.empty()) throw Failure(framePath + " is empty");
  const PseudoTerminal terminal;
  Child child(command, terminal.slaveName());
  std::string read;
  const auto wait = [&] { terminal.waitForBytes(std::chrono::milliseconds(100)); };
  return pollUntil(child, wait, [&] {
    read += terminal.readAvailable();
    if (const std::optional<std::size_t> at = firstDifference(read, frame)) {
      throw Failure("the command wrote other bytes than " + framePath + " from byte " + std::to_string(*at));
    }
    return read.size() == frame.size();
  });
}

void record(const std::string& framePath, const std::vector<char*>& command) {
  const PseudoTerminal terminal;
  Child child(command, terminal.slaveName());
  if (!terminal.waitForBytes(std::chrono::duration_cast<std::chrono::milliseconds>(kGiveUp))) {
    throw Failure("the command wrote nothing within 10 s");
  }
  std::string written;
  // Until the command is quiet, or has gone and so left nothing more to read.
  for (std::string more = terminal.readAvailable(); !more.empty(); more = terminal.readAvailable()) {
    written += more;
    if (Clock::now() - child.execAt() >= kGiveUp) throw Failure("the command was not quiet within 10 s");
    if (!terminal.waitForBytes(std::chrono::duration_cast<std::chrono::milliseconds>(kQuietAfterFrame))) break;
  }
  std::ofstream file(framePath, std::ios::binary);
  file << written;
  if (!file.flush()) throw Failure("cannot write " + framePath);
}

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: start_to_frame window SCREEN.png -- COMMAND [ARGUMENT...]\n"
               "       start_to_frame terminal FRAME -- COMMAND [ARGUMENT...]\n"
               "       start_to_frame record FRAME -- COMMAND [ARGUMENT...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() < 5 || std::string_view(arguments[3]) != "--") usage();
  const std::string_view form = arguments[1];
  const std::string path = arguments[2];
  std::vector<char*> command(arguments.begin() + 4, arguments.end());
  command.push_back(nullptr);
  try {
    if (form == "record") {
      record(path, command);
      return 0;
    }
    if (form != "window" && form != "terminal") usage();
    const Timing timing = form == "window" ? timeWindow(path, command) : timeTerminal(path, command);
    std::printf("%.3f %.3f\n", milliseconds(timing.elapsed), milliseconds(timing.lastPoll));
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "start_to_frame: %s\n", failure.what());
    return 1;
  }
}
