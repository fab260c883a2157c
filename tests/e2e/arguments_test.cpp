#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The real numerology's command line, where no display can be opened: an
// answer or a refusal, and never the dialogue, in a window or in the
// terminal.

namespace numerology {
namespace {

// Where the program's standard streams go.
enum class Streams {
  Files,     // standard input /dev/null, output and error to files of their own
  DevFull,   // standard output /dev/full, error to a file
  Terminal,  // all three a pseudo-terminal, the program's controlling one
};

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;  // on a terminal, all that it showed
  std::string errors;
};

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This process's environment without a display.
std::vector<char*> environmentWithoutDisplay() {
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text(*variable);
    if (text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=")) continue;
    environment.push_back(*variable);
  }
  environment.push_back(nullptr);
  return environment;
}

// In the child: the streams, then the program. A program that took the
// terminal would wait for keys: the alarm, which outlives exec, ends it.
[[noreturn]] void startProgram(const std::vector<std::string>& arguments, Streams streams, int out, int errors,
                               int terminal) {
  constexpr unsigned kHangLimitSeconds = 20;
  if (streams == Streams::Terminal) {
    ::setsid();
    ::ioctl(terminal, TIOCSCTTY, 0);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(terminal, stream);
  } else {
    ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    ::dup2(streams == Streams::DevFull ? ::open("/dev/full", O_WRONLY) : out, STDOUT_FILENO);
    ::dup2(errors, STDERR_FILENO);
  }
  std::vector<char*> argv{const_cast<char*>(NUMEROLOGY_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::alarm(kHangLimitSeconds);
  ::execve(argv[0], argv.data(), environmentWithoutDisplay().data());
  ::_exit(127);
}

// Everything the terminal shows until the program has ended and closed it.
std::string readUntilClosed(int terminal) {
  std::string shown;
  char buffer[4096];
  while (true) {
    pollfd ready{terminal, POLLIN, 0};
    if (::poll(&ready, 1, -1) < 0) continue;
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got <= 0) return shown;  // EIO once the last holder of the terminal has closed it
    shown.append(buffer, static_cast<std::size_t>(got));
  }
}

Outcome runProgram(const std::vector<std::string>& arguments, Streams streams) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("numerology_arguments_" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  const int out = ::open((scratch / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int errors = ::open((scratch / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int controller = -1;
  int terminal = -1;
  if (streams == Streams::Terminal && ::openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  const pid_t child = ::fork();
  if (child == 0) startProgram(arguments, streams, out, errors, terminal);
  ::close(out);
  ::close(errors);
  Outcome outcome;
  if (streams == Streams::Terminal) {
    ::close(terminal);
    outcome.out = readUntilClosed(controller);
    ::close(controller);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (streams != Streams::Terminal) outcome.out = fileText(scratch / "out");
  outcome.errors = fileText(scratch / "errors");
  std::filesystem::remove_all(scratch);
  return outcome;
}

std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += "[" + argument + "]";
  return text;
}

const std::string kVersion = "numerology " NUMEROLOGY_VERSION "\n";

TEST(ProgramArguments, HelpSaysWhatTheProgramIsAndWhereItsCompanionsAre) {
  const Outcome help = runProgram({"--help"}, Streams::Files);
  EXPECT_EQ(help.status, 0) << help.errors;
  EXPECT_EQ(help.errors, "");
  EXPECT_TRUE(help.out.starts_with("Usage: numerology\n")) << help.out;
  for (const std::string_view part : {"numerology calculator", "takes no settings", "Esc", "Enter", "Ctrl+C",
                                      "numerology-card", "web page", "--version"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
}

TEST(ProgramArguments, EachArgumentIsAnsweredOrRefusedInOneLine) {
  const std::string help = runProgram({"--help"}, Streams::Files).out;
  // arguments, exit status, standard output, standard error
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string errors;
  } cases[] = {
      {{"-h"}, 0, help, ""},
      {{"--version"}, 0, kVersion, ""},
      // The first of them wins over everything else before "--".
      {{"--bogus", "--help"}, 0, help, ""},
      {{"--version", "--help"}, 0, kVersion, ""},
      {{"name", "--version", "--", "x"}, 0, kVersion, ""},
      {{"--bogus"}, 2, "", "numerology: unknown option --bogus (see --help)\n"},
      {{"-x", "-y"}, 2, "", "numerology: unknown option -x (see --help)\n"},
      {{"--help=1"}, 2, "", "numerology: unknown option --help=1 (see --help)\n"},
      {{"--vers"}, 2, "", "numerology: unknown option --vers (see --help)\n"},
      {{"Anna"}, 2, "", "numerology: the dialogue takes no arguments, but was given \"Anna\" (see --help)\n"},
      {{""}, 2, "", "numerology: the dialogue takes no arguments, but was given \"\" (see --help)\n"},
      {{"-"}, 2, "", "numerology: the dialogue takes no arguments, but was given \"-\" (see --help)\n"},
      {{"--", "--help"}, 2, "", "numerology: the dialogue takes no arguments, but was given \"--\" (see --help)\n"},
      {{"\x1b]0;TITLE\a\x1b[2J"},
       2,
       "",
       "numerology: the dialogue takes no arguments, but was given \"U+001B]0;TITLEU+0007U+001B[2J\" (see "
       "--help)\n"},
      {{"-\xff"}, 2, "", "numerology: unknown option -\\xff (see --help)\n"},
  };
  for (const auto& row : cases) {
    const Outcome outcome = runProgram(row.arguments, Streams::Files);
    EXPECT_EQ(outcome.status, row.status) << joined(row.arguments) << " " << outcome.errors;
    EXPECT_EQ(outcome.out, row.out) << joined(row.arguments);
    EXPECT_EQ(outcome.errors, row.errors) << joined(row.arguments);
  }
}

// A terminal turns each "\n" into "\r\n".
std::string asATerminalShowsIt(std::string_view text) {
  std::string shown;
  for (const char character : text) shown += character == '\n' ? std::string("\r\n") : std::string(1, character);
  return shown;
}

TEST(ProgramArguments, OnATerminalTheAnswerIsPlainTextAndTheTerminalIsNotTaken) {
  const std::string help = runProgram({"--help"}, Streams::Files).out;
  // arguments, exit status, what the terminal shows
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string shown;
  } cases[] = {
      {{"--help"}, 0, asATerminalShowsIt(help)},
      {{"--version"}, 0, asATerminalShowsIt(kVersion)},
      {{"--bogus"}, 2, asATerminalShowsIt("numerology: unknown option --bogus (see --help)\n")},
  };
  for (const auto& row : cases) {
    const Outcome outcome = runProgram(row.arguments, Streams::Terminal);
    EXPECT_EQ(outcome.status, row.status) << joined(row.arguments);
    EXPECT_EQ(outcome.out, row.shown) << joined(row.arguments);
  }
}

TEST(ProgramArguments, AnAnswerThatCannotBeWrittenIsReported) {
  for (const std::string argument : {"--help", "--version"}) {
    const Outcome outcome = runProgram({argument}, Streams::DevFull);
    EXPECT_EQ(outcome.status, 1) << argument;
    EXPECT_EQ(outcome.errors, "numerology: cannot write the output: No space left on device\n") << argument;
  }
}

}  // namespace
}  // namespace numerology
