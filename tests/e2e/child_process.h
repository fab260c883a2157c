#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace numerology::testing {

// The environment of this test process with some variables set and some
// removed: a variable mapped to nothing is removed.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;
std::vector<std::string> environmentWith(const EnvironmentChanges& changes);

// A program this test started, found on PATH when it names no directory. Its
// standard input is /dev/null, its standard output and error go to one file,
// and SIGINT and SIGTERM do what they do by default, whatever this process
// inherited. If it still runs when this is destroyed, it is killed.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& outputPath);
  ~ChildProcess();

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  void sendSignal(int signalNumber) const;
  // The exit status once the program has ended, waiting at most the time
  // given; 128 + the signal's number when a signal ended it.
  std::optional<int> waitForExit(std::chrono::milliseconds limit);
  bool running() const { return !status_; }

 private:
  // Waits until the process may have ended, or the deadline has come: false then.
  bool waitUntilEnded(std::chrono::steady_clock::time_point deadline) const;

  pid_t pid_ = -1;
  int pidDescriptor_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end, at most the time given, and gives its exit
// status; its output goes to the file.
int runToEnd(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::string& outputPath, std::chrono::milliseconds limit);

std::string fileText(const std::string& path);

}  // namespace numerology::testing
