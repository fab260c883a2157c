/*
 * Starts the built program on a private X server, types lines at it, and checks its window against
 * a headless run of the same lines. start() must come first, since typing, screen capture, closing
 * and signals use the window or child process it stores. bringTo() combines these steps to reach a
 * FaultPoint, after which inflict() sends the fault and the caller collects the result through
 * waitForExit(). Waits for screens and sound poll until a deadline, because the program runs at
 * its own pace.
 */
#include "tests/e2e/real_program.h"

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/window_picture.h"
#include "tests/robustness/birth_date.h"
#include "tests/robustness/key_script.h"
#include "tests/robustness/whole_program_run.h"

namespace numerology::testing {

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Generous, for slow machines; a passing run takes a small part of each.
constexpr milliseconds kWindowLimit{20000};
// Reaching the furthest phase takes several seconds of the program's own
// pauses and music.
constexpr milliseconds kStateLimit{40000};
constexpr milliseconds kToolLimit{20000};
constexpr milliseconds kPoll{20};
// Well inside a one-second pause of the program.
constexpr milliseconds kIntoAPause{300};
// Below this a sample of the disk audio file counts as silence.
constexpr float kAudible = 0.05F;

// The process id keeps test processes running side by side apart. Within one process the names are
// fixed, so two RealProgram objects alive together would share files.
std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("numerology_real_program_" + std::to_string(getpid()) + "_" + name))
      .string();
}

// Takes one decimal digit, 0 to 9; 7 gives "7".
std::string digitText(int digit) { return {static_cast<char>('0' + digit)}; }

// The left side is taken by value, so the shared entry in faultPoints() stays unchanged while each
// point extends its own copy.
std::vector<std::string> operator+(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The headless run of the same lines, waiting for the next one.
RunResult headlessRunOf(const std::vector<std::string>& lines) {
  RunResult result = runWholeProgram(scriptOfLines(lines));
  // Only a run that stopped for input has a lasting screen to compare with; one that ended means
  // the lines went too far.
  if (result.ending != RunResult::Ending::WaitingForInput) throw std::runtime_error("the headless run ended");
  return result;
}

// Reads the file from its beginning on each call. A missing file, or a last sample only partly
// written, just ends the loop, so this can be called while the program is still writing.
bool holdsSound(const std::string& rawPath) {
  std::ifstream file(rawPath, std::ios::binary);
  float sample = 0;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    if (std::fabs(sample) > kAudible) return true;
  }
  return false;
}

}  // namespace

RealProgram::RealProgram() : RealProgram(1280, 1024) {}

RealProgram::RealProgram(int screenWidth, int screenHeight)
    : output_(tempPath("program.log")),
      audioFile_(tempPath("sound.raw")),
      serverLog_(tempPath("xvfb.log")),
      toolOutput_(tempPath("xdotool.log")),
      display_(screenWidth, screenHeight, serverLog_) {}

// The error_code overload keeps a file that was never made, or cannot be removed, from throwing
// out of the destructor. The members go after this body, the program before the display it draws
// on.
RealProgram::~RealProgram() {
  for (const std::string* path : {&output_, &audioFile_, &serverLog_, &toolOutput_}) {
    std::error_code ignored;
    std::filesystem::remove(*path, ignored);
  }
}

void RealProgram::start(const std::string& audioDriver) { start(EnvironmentChanges{{"SDL_AUDIODRIVER", audioDriver}}); }

void RealProgram::start(const EnvironmentChanges& sound) {
  // A sanitized build lists the leak suppressions it used on stderr, which
  // is the program's own output here.
  EnvironmentChanges environment{
      {"DISPLAY", display_.name()},
      {"WAYLAND_DISPLAY", std::nullopt},
      {"SDL_DISKAUDIOFILE", audioFile_},
      {"LSAN_OPTIONS", "suppressions=" NUMEROLOGY_LEAK_SUPPRESSIONS ":print_suppressions=0"}};
  // The caller's values come last and replace the defaults above, SDL_DISKAUDIOFILE included.
  for (const auto& [name, value] : sound) environment.insert_or_assign(name, value);
  program_ = std::make_unique<ChildProcess>(std::vector<std::string>{NUMEROLOGY_BINARY}, environmentWith(environment),
                                            output_);
  const std::optional<WindowId> window = display_.waitForWindowOf(program_->pid(), kWindowLimit);
  if (!window) throw std::runtime_error("no window appeared; the program said:\n" + output());
  window_ = *window;
}

void RealProgram::type(const std::vector<std::string>& lines) {
  // xdotool types a carriage return as the Return key.
  std::string keys;
  // {"Ivan", "1"} becomes "Ivan\r1\r", and an empty line becomes a lone Return.
  for (const std::string& line : lines) keys += line + "\r";
  // xdotool is given no window here, so its keys go to whichever one has the focus.
  display_.focus(window_);
  const int status = runToEnd({"xdotool", "type", "--delay", "5", "--", keys},
                              environmentWith({{"DISPLAY", display_.name()}}), toolOutput_, kToolLimit);
  if (status != 0) throw std::runtime_error("xdotool failed: " + fileText(toolOutput_));
}

std::string RealProgram::differenceFromStateAfter(const std::vector<std::string>& lines) {
  return differenceFromScreenOf(headlessRunOf(lines));
}

// The blink phase at the moment of capture is unknown, so the same image is compared with the
// cursor as expected and then with it off; either match is enough. On timeout the result is the
// cursor-off difference of the last capture.
std::string RealProgram::differenceFromScreenOf(const RunResult& expected) {
  InputCursor blinkedOff = expected.cursor;
  blinkedOff.visible = false;
  std::string difference;
  const auto deadline = Clock::now() + kStateLimit;
  while (Clock::now() < deadline) {
    const WindowImage image = display_.capture(window_);
    if (windowPictureDifference(image, expected.screen, expected.cursor).empty()) return "";
    difference = windowPictureDifference(image, expected.screen, blinkedOff);
    if (difference.empty()) return "";
    std::this_thread::sleep_for(kPoll);
  }
  return difference;
}

bool RealProgram::soundHasStarted() {
  const auto deadline = Clock::now() + kStateLimit;
  while (Clock::now() < deadline) {
    if (holdsSound(audioFile_)) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

void RealProgram::closeWindow() { display_.requestClose(window_); }
void RealProgram::sendSignal(int signalNumber) { program_->sendSignal(signalNumber); }
std::optional<int> RealProgram::waitForExit(milliseconds limit) { return program_->waitForExit(limit); }
std::string RealProgram::output() const { return fileText(output_); }

// Day and month are padded to two digits, as each digit answers its own prompt. For the year 1901
// the divisions give 1901 / 1000 = 1, 19 % 10 = 9, 190 % 10 = 0 and 1901 % 10 = 1. The year must
// have at most four digits.
std::vector<std::string> threeSixesEntry() {
  const BirthDate date = threeSixesDates().front();
  return {"Ivan",
          digitText(date.day / 10),
          digitText(date.day % 10),
          digitText(date.month / 10),
          digitText(date.month % 10),
          digitText(date.year / 1000),
          digitText(date.year / 100 % 10),
          digitText(date.year / 10 % 10),
          digitText(date.year % 10),
          "y"};
}

// Each point's lines count from the program's start, so every point needs a freshly started
// program. After the entry, "y" opens the graph and the empty line leaves it, while "n" declines
// it and leads to the end dialogue.
std::vector<FaultPoint> faultPoints() {
  const std::vector<std::string> entry = threeSixesEntry();
  return {
      {"TitleScreenAtTheNamePrompt", {}, FaultPoint::Stop::AtPrompt},
      {"DataEntryInThePauseAfterTheName", {"Ivan"}, FaultPoint::Stop::InPause},
      {"DataEntryAtADigitPrompt", {"Ivan", "1"}, FaultPoint::Stop::AtPrompt},
      {"SummaryScreenWhileThePhraseSounds", entry, FaultPoint::Stop::PhraseSounding},
      {"LifeGraphAtItsClosingEntry", entry + std::vector<std::string>{"y"}, FaultPoint::Stop::AtPrompt},
      {"FinalReportInItsFirstPause", entry + std::vector<std::string>{"y", ""}, FaultPoint::Stop::InPause},
      {"EndDialogueAtTheNewCalculationQuestion", entry + std::vector<std::string>{"n"}, FaultPoint::Stop::AtPrompt},
      {"EndDialogueAtTheRepeatQuestion", entry + std::vector<std::string>{"n", "n"}, FaultPoint::Stop::AtPrompt},
  };
}

void bringTo(RealProgram& program, const FaultPoint& point) {
  if (!point.lines.empty()) program.type(point.lines);
  switch (point.stop) {
    case FaultPoint::Stop::AtPrompt:
      if (const std::string difference = program.differenceFromStateAfter(point.lines); !difference.empty()) {
        throw std::runtime_error("the window never showed the state: " + difference);
      }
      break;
    // No screen is compared here: the headless run stops only where input is awaited, so it offers
    // no picture of a pause. The delay counts from the end of typing.
    case FaultPoint::Stop::InPause: std::this_thread::sleep_for(kIntoAPause); break;
    case FaultPoint::Stop::PhraseSounding:
      if (const std::string difference = program.differenceFromStateAfter(point.lines); !difference.empty()) {
        throw std::runtime_error("the window never showed the summary: " + difference);
      }
      // Checked after the summary is on screen. The sound file fills only under the "disk" driver,
      // so with another one this waits out kStateLimit and throws.
      if (!program.soundHasStarted()) throw std::runtime_error("the phrase never sounded");
      break;
  }
}

const char* faultName(Fault fault) {
  switch (fault) {
    case Fault::WindowClosed: return "the window closed";
    case Fault::Sigint: return "SIGINT";
    case Fault::Sigterm: return "SIGTERM";
  }
  return "?";
}

// Signals follow the shell's convention: SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
int exitStatusAfter(Fault fault) {
  switch (fault) {
    case Fault::WindowClosed: return 0;
    case Fault::Sigint: return 128 + SIGINT;
    case Fault::Sigterm: return 128 + SIGTERM;
  }
  // Reached only by a value outside the enumeration; no exit status equals -1, so a comparison
  // with it fails.
  return -1;
}

// Only delivers the fault and does not wait for the program to end, which lets a caller time the
// exit itself.
void inflict(RealProgram& program, Fault fault) {
  switch (fault) {
    case Fault::WindowClosed: program.closeWindow(); break;
    case Fault::Sigint: program.sendSignal(SIGINT); break;
    case Fault::Sigterm: program.sendSignal(SIGTERM); break;
  }
}

}  // namespace numerology::testing
