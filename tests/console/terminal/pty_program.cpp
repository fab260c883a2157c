/*
 * Runs a program in a forked child on a pseudo-terminal and drives it from the master side. Both
 * constructors go through start, which returns in parent and child alike; where pid_ is 0, the
 * constructor goes on to run the program or function. In the parent, readFor gathers output into
 * output_, and readUntil and waitForExit call it in short slices against a deadline. status_ is
 * set once the child has been reaped, and the destructor relies on it.
 */
#include "tests/console/terminal/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace numerology::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Generous, for busy machines: only a hang takes this long.
constexpr std::chrono::seconds kReadLimit{30};

// A child killed by signal 9 gives 128 + 9 = 137, as a shell reports it.
int exitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus); }

// In the child, between fork and exec: only what is safe there.
[[noreturn]] void execute(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  for (const std::string& variable : environment) {
    if (variable.find('=') == std::string::npos) {
      ::unsetenv(variable.c_str());
    } else {
      ::putenv(const_cast<char*>(variable.c_str()));  // NOLINT(cppcoreguidelines-pro-type-const-cast): putenv keeps it
    }
  }
  // The signals a terminal's user sends do what they do by default.
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGPIPE}) std::signal(signalNumber, SIG_DFL);
  // A blocked signal stays blocked across exec, so a mask set in the test process would otherwise
  // reach the program.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));  // NOLINT
  // execv needs the closing null and does not search PATH, so the first argument must be a path.
  // It returns only on failure; _exit then skips the exit handlers and buffers copied from the
  // test process, and waitForExit reports 127.
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                       int columns, int rows) {
  start(columns, rows);
  if (pid_ == 0) execute(arguments, environment);
}

PtyProgram::PtyProgram(const std::function<void()>& child, int columns, int rows) {
  start(columns, rows);
  if (pid_ == 0) {
    child();
    // exit flushes the function's buffered output. It also keeps the child from leaving the
    // constructor, so the destructor never runs there with a pid_ of 0, which kill takes as the
    // whole process group.
    std::exit(0);
  }
}

void PtyProgram::start(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) return;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Kept open here, so that the terminal's settings can still be read once the program has ended.
  slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

termios PtyProgram::settings() const {
  termios settings{};
  if (::tcgetattr(slave_, &settings) != 0) throw std::runtime_error("cannot read the terminal's settings");
  return settings;
}

PtyProgram::~PtyProgram() {
  // Without a status the child has not been reaped, so its pid cannot have passed to another
  // process.
  if (!status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (slave_ >= 0) ::close(slave_);
  ::close(master_);
}

void PtyProgram::type(std::string_view bytes) const {
  while (!bytes.empty()) {
    // A write may take only part of the bytes. The master is non-blocking, so one that cannot go
    // through at once throws instead of hanging the test.
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written <= 0) throw std::runtime_error("cannot type at the program");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtyProgram::resize(int columns, int rows, int pixelWidth, int pixelHeight) const {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_xpixel = static_cast<unsigned short>(pixelWidth);
  size.ws_ypixel = static_cast<unsigned short>(pixelHeight);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProgram::readFor(std::chrono::milliseconds time) {
  pollfd readable{master_, POLLIN, 0};
  if (::poll(&readable, 1, static_cast<int>(time.count())) <= 0) return;
  std::array<char, 65536> buffer{};
  // Reads until the non-blocking master has nothing left and read fails; a blocking one would hang
  // here.
  for (;;) {
    const ssize_t got = ::read(master_, buffer.data(), buffer.size());
    if (got <= 0) return;
    output_.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

bool PtyProgram::readUntil(const std::function<bool(std::string_view)>& test) {
  const auto giveUp = Clock::now() + kReadLimit;
  // The test sees all output since the start, before any new read, so a text that was shown
  // earlier passes at once.
  while (!test(output_)) {
    if (Clock::now() > giveUp) return false;
    readFor(std::chrono::milliseconds(50));
  }
  return true;
}

bool PtyProgram::readUntilItShows(std::string_view text) {
  return readUntil([text](std::string_view output) { return output.find(text) != std::string_view::npos; });
}

std::optional<int> PtyProgram::waitForExit(std::chrono::milliseconds limit, Reading reading) {
  const auto giveUp = Clock::now() + limit;
  while (!status_) {
    int waitStatus = 0;
    if (::waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
      status_ = exitStatus(waitStatus);
      break;
    }
    if (Clock::now() > giveUp) return std::nullopt;
    // A program that fills the terminal's buffer blocks until someone reads, and might never get
    // to its end.
    if (reading == Reading::Read) {
      readFor(std::chrono::milliseconds(20));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // What the program wrote last, such as its held messages.
  if (reading == Reading::Read) readFor(std::chrono::milliseconds(0));
  return status_;
}

// Works only while the program runs: an ended process has no VmHWM line, and the result is then
// -1.
long PtyProgram::peakMemoryKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

}  // namespace numerology::testing
