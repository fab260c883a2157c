#include "console/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NUMEROLOGY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define NUMEROLOGY_SANITIZED 1
#endif
#endif
#ifdef NUMEROLOGY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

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
// A write waits for room on the terminal this long at a time, so that a quit
// asked for meanwhile is seen soon; the restore waits so many times at most.
constexpr int kRoomWaitMilliseconds = 50;
constexpr int kRestoreRoomWaits = 10;

// Everything the signal handlers need. A handler can reach only static
// storage, and there is one terminal, so the session keeps its state here.
struct SessionState {
  termios found{};
  termios raw{};
  int wakeRead = -1;
  int wakeWrite = -1;
  // The terminal's output opened afresh, so that it can be written to without
  // blocking and without changing the descriptor the shell shares.
  int output = -1;
  int heldStderr = -1;  // where stderr goes meanwhile, or -1 when it is not held
  int realStderr = -1;
  int realStderrOutput = -1;  // the same, opened afresh as output is
  std::array<char, 256> setUp{};
  std::size_t setUpLength = 0;
  std::array<char, 256> restore{};
  std::size_t restoreLength = 0;
  std::array<int, kHandledSignals> signalNumbers{};
  std::array<struct sigaction, kHandledSignals> previousActions{};
  std::size_t handledCount = 0;
  // Lock-free atomics are safe in a handler, and a flag taken with exchange
  // cannot lose a signal that comes while it is read.
  std::atomic<bool> active = false;
  std::atomic<bool> stopped = false;  // given back for a stop, until continued
  std::atomic<bool> resized = false;
  std::atomic<int> quitSignal = 0;
  bool exitHookSet = false;
};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

SessionState state;

// Async-signal-safe from here to the handlers: only write, read, lseek, dup2,
// tcsetattr and the like.

// How long a write waits for a terminal that takes nothing: until a quit is
// asked for, or a bounded time, for the restore, which comes after the quit.
enum class Patience { UntilQuit, Bounded };

void writeAll(int fd, const char* bytes, std::size_t length, Patience patience) {
  const int savedErrno = errno;
  int waits = 0;
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written > 0) {
      bytes += written;
      length -= static_cast<std::size_t>(written);
      continue;
    }
    if (written == 0 || (errno != EINTR && errno != EAGAIN)) break;
    if (patience == Patience::UntilQuit ? state.quitSignal != 0 : ++waits > kRestoreRoomWaits) break;
    if (errno == EAGAIN) {
      pollfd room{fd, POLLOUT, 0};
      ::poll(&room, 1, kRoomWaitMilliseconds);
    }
  }
  errno = savedErrno;
}

int terminalOutput() { return state.output >= 0 ? state.output : STDOUT_FILENO; }

void wake() {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(state.wakeWrite, &byte, 1);
  errno = savedErrno;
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
    const int out = state.realStderrOutput >= 0 ? state.realStderrOutput : STDERR_FILENO;
    writeAll(out, buffer.data(), static_cast<std::size_t>(got), Patience::Bounded);
  }
  ::close(state.heldStderr);
  ::close(state.realStderr);
  if (state.realStderrOutput >= 0) ::close(state.realStderrOutput);
  state.heldStderr = -1;
  state.realStderr = -1;
  state.realStderrOutput = -1;
}

// The terminal as it was found, at once: waiting for the output to drain
// could wait for ever on a terminal that reads nothing.
void giveTerminalBack() {
  writeAll(terminalOutput(), state.restore.data(), state.restoreLength, Patience::Bounded);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &state.found);
}

void takeTerminal() {
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.raw);
  writeAll(terminalOutput(), state.setUp.data(), state.setUpLength, Patience::UntilQuit);
}

void restoreTerminal() {
  if (!state.active.exchange(false)) return;
  if (!state.stopped) giveTerminalBack();
  releaseStderr();
}

void onQuitSignal(int signalNumber) {
  state.quitSignal = signalNumber;
  wake();
}

void onResize(int) {
  state.resized = true;
  wake();
}

// Continued after a stop that no handler saw (SIGSTOP): the shell may have
// reset the terminal meanwhile, so it is taken over again and drawn anew. A
// stop through onStop takes the terminal back itself.
void onContinue(int) {
  if (!state.active || state.stopped) return;
  const int savedErrno = errno;
  takeTerminal();
  errno = savedErrno;
  onResize(0);
}

// Asked to stop: the user's shell gets its screen and settings back while the
// program stands still, and the program takes the terminal again when it is
// continued, as at `fg`.
void onStop(int signalNumber) {
  const int savedErrno = errno;
  if (state.active) {
    state.stopped = true;
    giveTerminalBack();
  }
  // The signal again, by its default action; it is blocked while this
  // handler runs, so the stop comes as it is let through.
  struct sigaction stopByDefault {};
  stopByDefault.sa_handler = SIG_DFL;
  sigemptyset(&stopByDefault.sa_mask);
  struct sigaction ours {};
  ::sigaction(signalNumber, &stopByDefault, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signalNumber);
  ::raise(signalNumber);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::sigprocmask(SIG_BLOCK, &stop, nullptr);
  ::sigaction(signalNumber, &ours, nullptr);
  if (state.stopped.exchange(false) && state.active) {
    takeTerminal();
    onResize(0);
  }
  errno = savedErrno;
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
// started it so does not want that signal to end it, or to stop it.
void handleUnlessIgnored(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction current {};
  ::sigaction(signalNumber, nullptr, &current);
  if (current.sa_handler != SIG_IGN) handle(signalNumber, handler, flags);
}

void installHandlers() {
  // Not restarted: a write that waits for the terminal gives up at the quit.
  for (const int signalNumber : kQuitSignals) handle(signalNumber, onQuitSignal, 0);
  for (const int signalNumber : kCrashSignals) handle(signalNumber, onFatalSignal, kFatalFlags);
  for (const int signalNumber : endingSignals()) handleUnlessIgnored(signalNumber, onFatalSignal, kFatalFlags);
  handleUnlessIgnored(SIGTSTP, onStop, SA_RESTART);
  handle(SIGWINCH, onResize, SA_RESTART);
  handle(SIGCONT, onContinue, SA_RESTART);
}

// exit() from anywhere, and a sanitizer's report, which ends the program from
// inside the fault: the terminal is given back, and the held text, the report
// among it, written out.
void restoreOnEveryExit() {
  if (!state.exitHookSet) std::atexit(restoreTerminal);
  state.exitHookSet = true;
#ifdef NUMEROLOGY_SANITIZED
  __sanitizer_set_death_callback(restoreTerminal);
#endif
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
  // Ctrl+C still interrupts and Ctrl+Z still stops.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// The terminal on the descriptor as a descriptor of its own that does not
// block; -1 when it cannot be opened so.
int openAfresh(int fd) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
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
  state.realStderrOutput = openAfresh(state.realStderr);
}

template <std::size_t size>
void setSequence(std::array<char, size>& buffer, std::size_t& length, std::string_view sequence) {
  length = std::min(sequence.size(), buffer.size());
  std::memcpy(buffer.data(), sequence.data(), length);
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
  state.output = openAfresh(STDOUT_FILENO);
  setSequence(state.setUp, state.setUpLength, kSetUp);
  setSequence(state.restore, state.restoreLength, kRestore);
  restoreOnEveryExit();
  installHandlers();
  state.active = true;
  takeTerminal();
  holdStderr();
}

TerminalSession::~TerminalSession() {
  restoreTerminal();
  removeHandlers();
  ::close(state.wakeRead);
  ::close(state.wakeWrite);
  if (state.output >= 0) ::close(state.output);
  state.wakeRead = -1;
  state.wakeWrite = -1;
  state.output = -1;
  state.resized = false;
  state.quitSignal = 0;
}

void TerminalSession::write(std::string_view bytes) const {
  writeAll(terminalOutput(), bytes.data(), bytes.size(), Patience::UntilQuit);
}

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
  throw QuitRequested{SIGHUP};
}

SessionSignals TerminalSession::takeSignals() const {
  std::array<char, 64> drained{};
  while (::read(state.wakeRead, drained.data(), drained.size()) > 0) {
  }
  SessionSignals signals;
  signals.resized = state.resized.exchange(false);
  signals.quitSignal = state.quitSignal.exchange(0);
  return signals;
}

TerminalSession::Size TerminalSession::size() const {
  winsize window{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0) return {};
  return Size{window.ws_col, window.ws_row, window.ws_xpixel, window.ws_ypixel};
}

void TerminalSession::setMode(std::string_view set, std::string_view undo) const {
  std::string setUp(state.setUp.data(), state.setUpLength);
  setUp += set;
  std::string restore(undo);
  restore.append(state.restore.data(), state.restoreLength);
  // A handler may read the sequences at any moment, so none runs while they change.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  setSequence(state.setUp, state.setUpLength, setUp);
  setSequence(state.restore, state.restoreLength, restore);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  write(set);
}

}  // namespace numerology
