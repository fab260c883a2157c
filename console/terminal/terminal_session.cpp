#include "console/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "console/backend.h"

namespace numerology {

namespace {

// Alternate screen (which also saves the cursor), cursor hidden, no wrap at
// the right margin; and their undoing, colours first.
constexpr std::string_view kSetUp = "\x1b[?1049h\x1b[?25l\x1b[?7l";
constexpr std::string_view kRestore = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

constexpr std::array kQuitSignals{SIGINT, SIGTERM, SIGHUP};
// The program's own faults, and the requests to end it with a core dump.
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS};
// Each signal is handled once at most, so there are never more handled than
// there are signal numbers.
constexpr std::size_t kHandledSignals = NSIG;

// Everything the signal handlers need. A handler can reach only static
// storage, and there is one terminal, so the session keeps its state here.
struct SessionState {
  termios found{};
  termios raw{};
  int wakeRead = -1;
  int wakeWrite = -1;
  int heldStderr = -1;  // where stderr goes meanwhile, or -1 when it is not held
  int realStderr = -1;
  std::array<char, 256> restore{};
  std::size_t restoreLength = 0;
  std::array<int, kHandledSignals> signalNumbers{};
  std::array<struct sigaction, kHandledSignals> previousActions{};
  std::size_t handledCount = 0;
  // Lock-free atomics are safe in a handler, and a flag taken with exchange
  // cannot lose a signal that comes while it is read.
  std::atomic<bool> active = false;
  std::atomic<bool> resized = false;
  std::atomic<bool> quitRequested = false;
};
static_assert(std::atomic<bool>::is_always_lock_free);

SessionState state;

// Async-signal-safe from here to the handlers: only write, read, lseek, dup2,
// tcsetattr and the like.

void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(state.wakeWrite, &byte, 1);
}

// Puts stderr back and writes out what was held of it.
void releaseStderr() {
  if (state.heldStderr < 0) return;
  ::dup2(state.realStderr, STDERR_FILENO);
  ::lseek(state.heldStderr, 0, SEEK_SET);
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(state.heldStderr, buffer.data(), buffer.size());
    if (got <= 0) break;
    writeAll(STDERR_FILENO, buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(state.heldStderr);
  ::close(state.realStderr);
  state.heldStderr = -1;
  state.realStderr = -1;
}

void restoreTerminal() {
  if (!state.active.exchange(false)) return;
  writeAll(STDOUT_FILENO, state.restore.data(), state.restoreLength);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.found);
  releaseStderr();
}

void onQuitSignal(int) {
  state.quitRequested = true;
  wake();
}

void onResize(int) {
  state.resized = true;
  wake();
}

// Stopped from outside and continued: the shell may have reset the terminal
// meanwhile, so it is taken over again and drawn anew.
void onContinue(int) {
  if (!state.active) return;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.raw);
  writeAll(STDOUT_FILENO, kSetUp.data(), kSetUp.size());
  onResize(0);
}

void onFatalSignal(int signalNumber) {
  // The handler was reset on entry, so the signal raised again takes its
  // default action: the program ends, or the crash is reported, as it would
  // have been.
  restoreTerminal();
  std::raise(signalNumber);
}

constexpr int kFatalFlags = static_cast<int>(SA_RESETHAND | SA_NODEFER);

void handle(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  const std::size_t slot = state.handledCount++;
  state.signalNumbers[slot] = signalNumber;
  ::sigaction(signalNumber, &action, &state.previousActions[slot]);
}

// Every other signal whose default action ends the program. Not every
// system has the last ones, and the real-time signals' numbers are known
// only at run time.
std::vector<int> endingSignals() {
  std::vector<int> signals{SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO};
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGRTMIN
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) signals.push_back(signalNumber);
#endif
  return signals;
}

// A signal the program was started with ignored stays ignored: whoever
// started it so does not want that signal to end it.
void handleUnlessIgnored(int signalNumber) {
  struct sigaction current {};
  ::sigaction(signalNumber, nullptr, &current);
  if (current.sa_handler != SIG_IGN) handle(signalNumber, onFatalSignal, kFatalFlags);
}

void installHandlers() {
  for (const int signalNumber : kQuitSignals) handle(signalNumber, onQuitSignal, SA_RESTART);
  for (const int signalNumber : kCrashSignals) handle(signalNumber, onFatalSignal, kFatalFlags);
  for (const int signalNumber : endingSignals()) handleUnlessIgnored(signalNumber);
  handle(SIGWINCH, onResize, SA_RESTART);
  handle(SIGCONT, onContinue, SA_RESTART);
}

void removeHandlers() {
  for (std::size_t slot = 0; slot < state.handledCount; ++slot) {
    ::sigaction(state.signalNumbers[slot], &state.previousActions[slot], nullptr);
  }
  state.handledCount = 0;
}

termios rawMode(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  // Ctrl+C still interrupts; Ctrl+Z would stop the program with the
  // terminal taken over, so it does nothing.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void holdStderr() {
  if (::isatty(STDERR_FILENO) == 0) return;
  char path[] = "/tmp/numerology-stderr-XXXXXX";
  const int held = ::mkostemp(path, O_CLOEXEC);
  if (held < 0) return;
  ::unlink(path);
  state.realStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (state.realStderr < 0) {
    ::close(held);
    return;
  }
  ::dup2(held, STDERR_FILENO);
  state.heldStderr = held;
}

void setRestoreSequence(std::string_view sequence) {
  const std::size_t length = std::min(sequence.size(), state.restore.size());
  std::memcpy(state.restore.data(), sequence.data(), length);
  state.restoreLength = length;
}

}  // namespace

TerminalSession::TerminalSession() {
  if (state.active) throw std::logic_error("the terminal is taken over once at a time");
  if (::tcgetattr(STDIN_FILENO, &state.found) != 0) {
    throw std::runtime_error(std::string("standard input is no terminal: ") + std::strerror(errno));
  }
  std::array<int, 2> wakePipe{};
  if (::pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  state.wakeRead = wakePipe[0];
  state.wakeWrite = wakePipe[1];
  state.raw = rawMode(state.found);
  setRestoreSequence(kRestore);
  installHandlers();
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.raw);
  state.active = true;
  write(kSetUp);
  holdStderr();
}

TerminalSession::~TerminalSession() {
  restoreTerminal();
  removeHandlers();
  ::close(state.wakeRead);
  ::close(state.wakeWrite);
  state.wakeRead = -1;
  state.wakeWrite = -1;
  state.resized = false;
  state.quitRequested = false;
}

void TerminalSession::write(std::string_view bytes) const { writeAll(STDOUT_FILENO, bytes.data(), bytes.size()); }

void TerminalSession::wait(double timeoutSeconds) const {
  std::array<pollfd, 2> watched{{{STDIN_FILENO, POLLIN, 0}, {state.wakeRead, POLLIN, 0}}};
  // Rounded up, so that a wait never ends before its time.
  const int milliseconds = timeoutSeconds < 0 ? -1 : static_cast<int>(std::min(std::ceil(timeoutSeconds * 1000), 1e9));
  ::poll(watched.data(), watched.size(), milliseconds);
}

std::string TerminalSession::readAvailable() const {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return {};
  std::array<char, 4096> buffer{};
  const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
  if (got > 0) return {buffer.data(), static_cast<std::size_t>(got)};
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return {};
  // End of input or an error: the terminal has hung up.
  throw QuitRequested{};
}

SessionSignals TerminalSession::takeSignals() const {
  std::array<char, 64> drained{};
  while (::read(state.wakeRead, drained.data(), drained.size()) > 0) {
  }
  SessionSignals signals;
  signals.resized = state.resized.exchange(false);
  signals.quitRequested = state.quitRequested.exchange(false);
  return signals;
}

TerminalSession::Size TerminalSession::size() const {
  winsize window{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0) return {};
  return Size{window.ws_col, window.ws_row, window.ws_xpixel, window.ws_ypixel};
}

void TerminalSession::alsoRestore(std::string_view sequence) {
  std::string restore(sequence);
  restore += kRestore;
  setRestoreSequence(restore);
}

}  // namespace numerology
