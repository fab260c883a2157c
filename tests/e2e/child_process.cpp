/*
 * Starts a program with a chosen environment and output file, and waits for its end under a time
 * limit. The constructor spawns the child and opens a pid descriptor for it; waitForExit()
 * alternates between asking waitpid for the status and sleeping in poll on that descriptor. The
 * status is stored once collected, because the kernel hands it out a single time. runToEnd() joins
 * these steps for callers that need just the exit status.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX leaves declaring it to the program

namespace numerology::testing {

namespace {

// The pointers lead into the strings themselves, so the vector passed in must outlive the result
// and stay unchanged. The closing null is how posix_spawn finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Follows the shell's convention: exit code 3 gives 3, and death by SIGKILL, signal 9, gives 128 +
// 9 = 137.
int exitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus); }

// Releases posix_spawn's attribute and file-action objects however spawning ends.
struct SpawnSettings {
  SpawnSettings() {
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&fileActions);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&fileActions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t fileActions;
};

}  // namespace

std::vector<std::string> environmentWith(const EnvironmentChanges& changes) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    const std::string name = variable.substr(0, variable.find('='));
    // Inherited entries that are to change are left out here, so a name with a new value appears
    // once, from the loop below, and a name without a value is gone from the result.
    if (!changes.contains(name)) environment.push_back(variable);
  }
  for (const auto& [name, value] : changes) {
    if (value) environment.push_back(name + "=" + *value);
  }
  return environment;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                           const std::string& outputPath) {
  SpawnSettings settings;
  // A program started in the background by a shell inherits SIGINT ignored;
  // the tests want what a user's terminal gives.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  posix_spawnattr_setsigdefault(&settings.attributes, &defaults);
  posix_spawnattr_setsigmask(&settings.attributes, &noneBlocked);
  // Without these flags posix_spawn ignores the two signal sets stored above.
  posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  posix_spawn_file_actions_addopen(&settings.fileActions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&settings.fileActions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // This must follow the opening of descriptor 1. Both descriptors then share one file offset, so
  // errors and normal output follow each other in the file instead of overwriting one another.
  posix_spawn_file_actions_adddup2(&settings.fileActions, 1, 2);

  std::vector<std::string> argumentCopy = arguments;
  std::vector<std::string> environmentCopy = environment;
  const std::vector<char*> argv = pointersTo(argumentCopy);
  const std::vector<char*> envp = pointersTo(environmentCopy);
  // The error number is the return value here, not errno. The arguments need at least one entry,
  // since the first names the program.
  const int error = posix_spawnp(&pid_, argv[0], &settings.fileActions, &settings.attributes, argv.data(), envp.data());
  if (error != 0) {
    throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(error));
  }
  // Unwaited for, the child keeps its pid, so the descriptor cannot name another process.
  // glibc declares pidfd_open without C linkage for C++, so the call goes straight to the kernel.
  pidDescriptor_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidDescriptor_ < 0) {
    // Saved first, because kill and waitpid may change errno. The destructor does not run for an
    // object whose constructor throws, so the child has to be killed and reaped here.
    const int openError = errno;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error(std::string("pidfd_open failed: ") + std::strerror(openError));
  }
}

ChildProcess::~ChildProcess() {
  close(pidDescriptor_);
  if (!running()) return;
  kill(pid_, SIGKILL);
  int waitStatus = 0;
  // Reaps the killed child, which would otherwise stay a zombie for as long as the test program
  // runs.
  waitpid(pid_, &waitStatus, 0);
}

void ChildProcess::sendSignal(int signalNumber) const {
  // Once a child has been reaped its pid may go to another process, which a late signal would then
  // hit.
  if (running()) kill(pid_, signalNumber);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!status_) {
    int waitStatus = 0;
    // WNOHANG makes this return 0 at once while the child runs. It comes before the deadline
    // check, so even a limit of zero notices a child that has already ended.
    const pid_t ended = waitpid(pid_, &waitStatus, WNOHANG);
    if (ended == pid_) {
      status_ = exitStatus(waitStatus);
    } else if (ended < 0 && errno != EINTR) {
      throw std::runtime_error(std::string("waitpid failed: ") + std::strerror(errno));
    } else if (!waitUntilEnded(deadline)) {
      break;
    }
  }
  return status_;
}

// True means that the caller should ask waitpid again, not that the child has ended: a poll that
// timed out or was interrupted gives true as well. False comes only when no time is left on entry.
bool ChildProcess::waitUntilEnded(std::chrono::steady_clock::time_point deadline) const {
  // Rounded up, so that 0.4 ms left waits 1 ms; rounding down would give 0 and stop before the
  // deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  // The process's descriptor turns readable the moment it ends: no polling.
  pollfd ended{pidDescriptor_, POLLIN, 0};
  const int ready = poll(&ended, 1, static_cast<int>(left.count()));
  if (ready < 0 && errno != EINTR) throw std::runtime_error(std::string("poll failed: ") + std::strerror(errno));
  return true;
}

int runToEnd(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::string& outputPath, std::chrono::milliseconds limit) {
  ChildProcess process(arguments, environment, outputPath);
  const std::optional<int> status = process.waitForExit(limit);
  // Throwing destroys the process object, and its destructor kills the child that overran the
  // limit.
  if (!status) throw std::runtime_error(arguments.front() + " did not finish in time");
  return *status;
}

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened adds nothing here, so the result is an empty string, the same as
  // for an empty file.
  text << file.rdbuf();
  return text.str();
}

}  // namespace numerology::testing
