/*
 * Drives a program in a detached tmux session by running one tmux command line for each operation.
 * The calls go through tmux(), which adds the socket name built in the constructor, so one object
 * keeps reaching the same server until the destructor kills it. Input goes in as keys, and the
 * screen comes back as text cut into rows. The program answers in its own time, so waitFor()
 * captures the rows again and again until a condition holds.
 */
#include "tests/console/terminal/tmux_pane.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>

namespace numerology::testing {

namespace {

// Generous, for slow machines; a passing test waits a small part of it.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(50);

// The text in single quotes for the shell.
std::string shellQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // A single quote cannot be escaped inside single quotes, so this closes them, adds an
      // escaped quote and opens them again: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    // For a row of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased but still counts as a row.
    line.erase(line.find_last_not_of(' ') + 1);
    result.push_back(line);
    start = end + 1;
  }
  return result;
}

int nextPaneNumber() {
  static int number = 0;
  return ++number;
}

}  // namespace

TmuxPane::TmuxPane(int columns, int rows, const std::string& command)
    : socket_("numerology-test-" + std::to_string(::getpid()) + "-" + std::to_string(nextPaneNumber())) {
  // No configuration file, and the pane's own terminal type whatever the test's is.
  tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
       shellQuoted(command));
}

TmuxPane::~TmuxPane() {
  try {
    // An exception leaving a destructor would end the test program, so a failure here is reported
    // as a test failure instead.
    tmux("kill-server");
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the tmux server on " << socket_ << " may still run: " << error.what();
  }
}

// With -l the word Enter is typed as five letters, and -- lets the text begin with a dash.
void TmuxPane::type(std::string_view text) { tmux("send-keys -l -- " + shellQuoted(text)); }

void TmuxPane::press(const std::string& key) { tmux("send-keys " + key); }

void TmuxPane::typeLine(std::string_view text) {
  type(text);
  press("Enter");
}

std::vector<std::string> TmuxPane::rows() const { return lines(tmux("capture-pane -p")); }

std::vector<std::string> TmuxPane::rowsWithColours() const { return lines(tmux("capture-pane -p -e")); }

bool TmuxPane::waitFor(const std::function<bool(const std::vector<std::string>&)>& test) const {
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (test(rows())) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  // One last look, for a change that came during the final sleep.
  return test(rows());
}

void TmuxPane::resize(int columns, int rows) {
  tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string TmuxPane::format(const std::string& name) const {
  std::string value = tmux("display-message -p " + shellQuoted(name));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string TmuxPane::tmux(const std::string& arguments) const {
  const std::string command = std::string(TMUX_PROGRAM) + " -L " + socket_ + " " + arguments + " </dev/null 2>&1";
  // pclose waits for the shell, so the tmux command has ended when this function returns or
  // throws.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  std::array<char, 4096> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
    output.append(buffer.data(), got);
  return output;
}

}  // namespace numerology::testing
