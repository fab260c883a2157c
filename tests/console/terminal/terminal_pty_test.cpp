// The terminal session and the real program on a pseudo-terminal that the
// test plays: one that exits under the program, one that answers as a
// terminal meaning harm would, one that reads nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/terminal/terminal_session.h"
#include "tests/console/terminal/pty_program.h"

namespace numerology::testing {
namespace {

using namespace std::chrono_literals;

// Generous, for busy machines: only a hang takes this long.
constexpr std::chrono::milliseconds kExitLimit = 30s;
constexpr std::string_view kAlternateScreenLeft = "\x1b[?1049l";

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// In a child on the test's terminal: waits for a line, so that the test can
// note the terminal's settings first, then takes the terminal over for good.
void takeTheTerminalForGood() {
  char line[8];
  if (std::fgets(line, sizeof line, stdin) == nullptr) std::_Exit(3);
  // Never destroyed, so that nothing but the way out under test gives it back.
  alignas(TerminalSession) static std::array<unsigned char, sizeof(TerminalSession)> storage;
  new (storage.data()) TerminalSession();
}

struct UnplannedEnd {
  const char* what;
  void (*child)();
  const char* message;  // what the child wrote to stderr meanwhile
};

const std::vector<UnplannedEnd>& unplannedEnds() {
  static const std::vector<UnplannedEnd> ends = {
    {"exit()",
     [] {
       takeTheTerminalForGood();
       std::fputs("numerology: cannot go on\n", stderr);
       std::exit(1);
     },
     "numerology: cannot go on"},
#if defined(__SANITIZE_ADDRESS__)
    {"a sanitizer's report",
     [] {
       takeTheTerminalForGood();
       volatile char* bytes = new char[4];
       bytes[8] = 1;
       delete[] bytes;
     },
     "AddressSanitizer: heap-buffer-overflow"},
#endif
  };
  return ends;
}

// However the program ends while the terminal is taken over, the terminal
// is given back as it was, and what stderr was given meanwhile follows.
TEST(TerminalSessionTest, AnUnplannedEndGivesTheTerminalBackAndTheHeldMessages) {
  for (const UnplannedEnd& end : unplannedEnds()) {
    SCOPED_TRACE(end.what);
    PtyProgram program(end.child);
    const termios before = program.settings();
    program.type("\n");
    const std::optional<int> status = program.waitForExit(kExitLimit);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_NE(*status, 0);
    EXPECT_TRUE(sameSettings(program.settings(), before)) << "terminal settings";
    const std::string& output = program.output();
    const std::size_t left = output.rfind(kAlternateScreenLeft);
    ASSERT_NE(left, std::string::npos) << "still on the alternate screen:\n" << output;
    EXPECT_NE(output.find(end.message, left), std::string::npos) << "the message lost:\n" << output;
  }
}

constexpr std::string_view kQuestions = "\x1b[16t\x1b[c";

// The real program, as a user's shell starts it with no display and no sound
// device; under the sanitizers, what system libraries leave allocated is no
// part of what it says.
PtyProgram startProgram(const std::vector<std::string>& environment = {"COLORTERM"}) {
  const std::string leaks = "LSAN_OPTIONS=suppressions=" NUMEROLOGY_LEAK_SUPPRESSIONS ":print_suppressions=0";
  std::vector<std::string> variables = {"DISPLAY", "WAYLAND_DISPLAY", "NO_COLOR", "SDL_AUDIODRIVER=none", leaks};
  variables.insert(variables.end(), environment.begin(), environment.end());
  return PtyProgram({NUMEROLOGY_BINARY}, variables);
}

// The select-graphic-rendition codes the output sets, each sequence's codes apart.
std::vector<std::vector<int>> renditions(std::string_view output) {
  std::vector<std::vector<int>> all;
  for (std::size_t at = output.find("\x1b["); at != std::string_view::npos; at = output.find("\x1b[", at + 1)) {
    const std::size_t end = output.find_first_not_of("0123456789;", at + 2);
    if (end == std::string_view::npos || output[end] != 'm') continue;
    std::vector<int> codes;
    std::string_view parameters = output.substr(at + 2, end - at - 2);
    while (!parameters.empty()) {
      const std::size_t semicolon = std::min(parameters.find(';'), parameters.size());
      codes.push_back(std::stoi(std::string(parameters.substr(0, semicolon))));
      parameters.remove_prefix(std::min(semicolon + 1, parameters.size()));
    }
    all.push_back(codes);
  }
  return all;
}

// The last select-graphic-rendition sequence before the text first shows.
std::string renditionBefore(std::string_view output, std::string_view text) {
  const std::size_t shown = output.find(text);
  if (shown == std::string_view::npos) return "(not shown)";
  std::string last = "(none)";
  for (std::size_t at = output.find("\x1b["); at < shown; at = output.find("\x1b[", at + 1)) {
    const std::size_t end = output.find_first_not_of("0123456789;", at + 2);
    if (end < shown && output[end] == 'm') last = output.substr(at, end + 1 - at);
  }
  return last;
}

bool setsAColour(const std::vector<int>& codes) {
  return std::ranges::any_of(codes, [](int code) { return (code >= 30 && code <= 49) || (code >= 90 && code <= 107); });
}

// NO_COLOR, whatever the terminal could show: not one colour is set, and the
// red name prompt stands out in bold from the blue text above it.
TEST(NoColour, TheTerminalGetsNoColourAndTheRedPromptIsBold) {
  for (const char* colourTerm : {"COLORTERM", "COLORTERM=truecolor"}) {
    SCOPED_TRACE(colourTerm);
    PtyProgram program = startProgram({colourTerm, "NO_COLOR=1"});
    ASSERT_TRUE(program.readUntilItShows(kQuestions)) << program.output();
    program.type("\x1b[?62c");
    ASSERT_TRUE(program.readUntilItShows("ВВЕДИТЕ")) << program.output();
    const std::string& output = program.output();
    for (const std::vector<int>& codes : renditions(output)) EXPECT_FALSE(setsAColour(codes)) << output;
    EXPECT_EQ(renditionBefore(output, "ВВЕДИТЕ"), "\x1b[0;1m") << "the prompt in light red";
    EXPECT_EQ(renditionBefore(output, "РАСЧЕТ"), "\x1b[0m") << "the banner, in the blue of most text";
  }
}

// An empty NO_COLOR asks for nothing: the colours stay.
TEST(NoColour, AnEmptyNoColourKeepsTheColours) {
  PtyProgram program = startProgram({"COLORTERM", "NO_COLOR="});
  ASSERT_TRUE(program.readUntilItShows(kQuestions)) << program.output();
  program.type("\x1b[?62c");
  ASSERT_TRUE(program.readUntilItShows("ВВЕДИТЕ")) << program.output();
  const std::vector<std::vector<int>> codes = renditions(program.output());
  EXPECT_TRUE(std::ranges::any_of(codes, setsAColour)) << program.output();
}

// 15.07.1985, confirmed: the graph question comes next.
const std::vector<std::string> kTypicalEntry = {"Ivan", "1", "5", "0", "7", "1", "9", "8", "5", "y"};
constexpr long kMemoryLimitKiB = 300L * 1024;

void typeLines(const PtyProgram& program, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) program.type(line + "\r");
}

// Braille characters (U+2800 to U+28FF) among the output from the offset on.
bool showsBraille(std::string_view output, std::size_t from) {
  for (std::size_t at = output.find('\xe2', from); at != std::string_view::npos; at = output.find('\xe2', at + 1)) {
    const auto second = static_cast<unsigned char>(output[at + 1 < output.size() ? at + 1 : at]);
    if (second >= 0xa0 && second <= 0xa3) return true;
  }
  return false;
}

struct HostileTerminal {
  const char* what;
  std::string answer;  // to the start-up questions
  int pixelWidth;      // of the window, as the terminal tells it; 0: not told
  int pixelHeight;
};

void PrintTo(const HostileTerminal& terminal, std::ostream* out) { *out << terminal.what; }

class AHostileTerminal : public ::testing::TestWithParam<HostileTerminal> {};

// A terminal that claims sixel images and cells of no real size, or a window
// whose pixels give such cells: the graph comes in braille, the program's
// memory stays small, and the run goes on to its end.
TEST_P(AHostileTerminal, GetsTheGraphInBrailleAndTheRunGoesOn) {
  PtyProgram program = startProgram();
  if (GetParam().pixelWidth > 0) program.resize(80, 25, GetParam().pixelWidth, GetParam().pixelHeight);
  ASSERT_TRUE(program.readUntilItShows(kQuestions)) << program.output();
  program.type(GetParam().answer);
  typeLines(program, kTypicalEntry);
  ASSERT_TRUE(program.readUntilItShows("Построить")) << program.output();
  const std::size_t graphAsked = program.output().size();
  typeLines(program, {"y"});
  ASSERT_TRUE(program.readUntil([&](std::string_view output) { return showsBraille(output, graphAsked); }))
      << "no graph in braille";
  const long peak = program.peakMemoryKiB();
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, kMemoryLimitKiB) << "KiB at most";

  typeLines(program, {"", "n", "n"});
  EXPECT_EQ(program.waitForExit(kExitLimit), 0) << program.output();
  EXPECT_EQ(program.output().find("runtime error"), std::string::npos) << program.output();
  EXPECT_EQ(program.output().find("Sanitizer"), std::string::npos) << program.output();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AHostileTerminal,
    ::testing::Values(HostileTerminal{"CellsOf2000By2000Pixels", "\x1b[6;2000;2000t\x1b[?62;4c", 0, 0},
                      HostileTerminal{"CellsOf30000000PixelsAcross", "\x1b[6;16;30000000t\x1b[?62;4c", 0, 0},
                      HostileTerminal{"AWindowOf65535By65535Pixels", "\x1b[?62;4c", 65535, 65535}),
    [](const ::testing::TestParamInfo<HostileTerminal>& terminal) { return std::string(terminal.param.what); });

// A terminal that reads nothing (a frozen emulator, a stalled link) once the
// program has much to write: SIGTERM still ends the program, by the signal.
TEST(AFrozenTerminal, DoesNotKeepTheProgramFromEndingAtSigterm) {
  PtyProgram program = startProgram();
  ASSERT_TRUE(program.readUntilItShows(kQuestions)) << program.output();
  program.type("\x1b[?62c");
  ASSERT_TRUE(program.readUntilItShows("ВВЕДИТЕ")) << program.output();
  // From here on nothing is read. Each change of size draws the screen anew,
  // until the terminal's buffers are full and the program's writes wait.
  for (int change = 0; change < 300; ++change) {
    program.resize(80 + change % 2, 25);
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
  EXPECT_EQ(program.waitForExit(kExitLimit, PtyProgram::Reading::DoNotRead), 128 + SIGTERM);
}

}  // namespace
}  // namespace numerology::testing
