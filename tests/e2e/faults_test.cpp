#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "console/music/music_player.h"
#include "tests/e2e/busy_x_client.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/window_picture.h"
#include "tests/robustness/birth_date.h"
#include "tests/robustness/key_script.h"
#include "tests/robustness/whole_program_run.h"

namespace numerology::testing {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Generous, for slow machines; a passing run takes a small part of each.
constexpr milliseconds kWindowLimit{10000};
// The repeats below take some 12 s of the program's own pauses and music.
constexpr milliseconds kStateLimit{40000};
constexpr milliseconds kExitLimit{5000};
constexpr milliseconds kToolLimit{20000};
constexpr milliseconds kPoll{20};
// A closed window or a signal ends the program this soon, whatever it does.
constexpr milliseconds kPromptExit{500};
// Well inside a one-second pause of the program.
constexpr milliseconds kIntoAPause{300};
// Below this a sample of the disk audio file counts as silence.
constexpr float kAudible = 0.05F;

std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + "numerology_faults_" + std::to_string(getpid()) + "_" + name;
}

std::string digitText(int digit) { return std::string(1, static_cast<char>('0' + digit)); }

// The name, the eight digits of a date whose code holds three sixes, and the
// confirmation: the summary then plays the phrase.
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

std::vector<std::string> operator+(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The headless run of the same lines, waiting for the next one.
RunResult headlessRunOf(const std::vector<std::string>& lines) {
  const RunResult result = runWholeProgram(scriptOfLines(lines));
  if (result.ending != RunResult::Ending::WaitingForInput) throw std::runtime_error("the headless run ended");
  return result;
}

bool holdsSound(const std::string& rawPath) {
  std::ifstream file(rawPath, std::ios::binary);
  float sample = 0;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    if (std::fabs(sample) > kAudible) return true;
  }
  return false;
}

// The real program in a window of its own Xvfb, typed at with xdotool.
class RealProgram {
 public:
  RealProgram() = default;
  // On an X screen of this size: one that holds the picture only at scale 1
  // keeps the window small, and quick to read back.
  RealProgram(int screenWidth, int screenHeight) : display_{screenWidth, screenHeight, tempPath("xvfb.log")} {}

  // The audio driver SDL is to use; with "disk", the sound goes to a file.
  void start(const std::string& audioDriver) {
    program_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{NUMEROLOGY_BINARY},
        environmentWith({{"DISPLAY", display_.name()},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"SDL_AUDIODRIVER", audioDriver},
                         {"SDL_DISKAUDIOFILE", audioFile_},
                         {"LSAN_OPTIONS", "suppressions=" NUMEROLOGY_LEAK_SUPPRESSIONS}}),
        output_);
    const std::optional<WindowId> window = display_.waitForWindowOf(program_->pid(), kWindowLimit);
    if (!window) throw std::runtime_error("no window appeared; the program said:\n" + fileText(output_));
    window_ = *window;
  }

  // All the lines at once, as fast as a person never types: what the program
  // does not take at once waits for it, in order. xdotool types a carriage
  // return as the Return key.
  void type(const std::vector<std::string>& lines) {
    std::string keys;
    for (const std::string& line : lines) keys += line + "\r";
    display_.focus(window_);
    const std::string toolOutput = tempPath("xdotool.log");
    const int status = runToEnd({"xdotool", "type", "--delay", "5", "--", keys},
                                environmentWith({{"DISPLAY", display_.name()}}), toolOutput, kToolLimit);
    if (status != 0) throw std::runtime_error("xdotool failed: " + fileText(toolOutput));
  }

  // Waits until the window shows what the headless run shows after the same
  // lines, the cursor blinked on or off; "" once it does, else how it differs.
  std::string differenceFromStateAfter(const std::vector<std::string>& lines) {
    return differenceFromScreenOf(headlessRunOf(lines));
  }

  // Waits until the window shows the screen the headless run stopped at.
  std::string differenceFromScreenOf(const RunResult& expected) {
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

  bool soundHasStarted() {
    const auto deadline = Clock::now() + kStateLimit;
    while (Clock::now() < deadline) {
      if (holdsSound(audioFile_)) return true;
      std::this_thread::sleep_for(kPoll);
    }
    return false;
  }

  void closeWindow() { display_.requestClose(window_); }
  const std::string& displayName() const { return display_.name(); }
  void sendSignal(int signalNumber) { program_->sendSignal(signalNumber); }
  std::optional<int> waitForExit(milliseconds limit) { return program_->waitForExit(limit); }
  std::string output() const { return fileText(output_); }

 private:
  std::string output_ = tempPath("program.log");
  std::string audioFile_ = tempPath("sound.raw");
  VirtualDisplay display_{1280, 1024, tempPath("xvfb.log")};
  std::unique_ptr<ChildProcess> program_;
  WindowId window_ = 0;
};

// Where a run stands when the fault comes.
struct FaultPoint {
  const char* name;
  std::vector<std::string> lines;
  enum class Stop { AtPrompt, InPause, PhraseSounding } stop;
};

void PrintTo(const FaultPoint& point, std::ostream* out) { *out << point.name; }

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

enum class Fault { WindowClosed, Sigint, Sigterm };

const char* faultName(Fault fault) {
  switch (fault) {
    case Fault::WindowClosed: return "the window closed";
    case Fault::Sigint: return "SIGINT";
    case Fault::Sigterm: return "SIGTERM";
  }
  return "?";
}

class FaultAtEveryPhase : public ::testing::TestWithParam<FaultPoint> {};

// Closing the window, SIGINT and SIGTERM end the program at once with status
// 0, in every phase where it can stand, and the phrase with it.
TEST_P(FaultAtEveryPhase, EndsTheProgramWithStatusZeroWithinHalfASecond) {
  const FaultPoint& point = GetParam();
  for (const Fault fault : {Fault::WindowClosed, Fault::Sigint, Fault::Sigterm}) {
    SCOPED_TRACE(faultName(fault));
    RealProgram program;
    ASSERT_NO_THROW(program.start("disk"));
    if (!point.lines.empty()) {
      ASSERT_NO_THROW(program.type(point.lines));
    }
    switch (point.stop) {
      case FaultPoint::Stop::AtPrompt:
        ASSERT_EQ(program.differenceFromStateAfter(point.lines), "") << "the window never showed the state";
        break;
      case FaultPoint::Stop::InPause:
        std::this_thread::sleep_for(kIntoAPause);
        break;
      case FaultPoint::Stop::PhraseSounding:
        ASSERT_EQ(program.differenceFromStateAfter(point.lines), "") << "the window never showed the summary";
        ASSERT_TRUE(program.soundHasStarted()) << "the phrase never sounded";
        break;
    }

    const auto faultTime = Clock::now();
    switch (fault) {
      case Fault::WindowClosed: program.closeWindow(); break;
      case Fault::Sigint: program.sendSignal(SIGINT); break;
      case Fault::Sigterm: program.sendSignal(SIGTERM); break;
    }
    const std::optional<int> status = program.waitForExit(kExitLimit);
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - faultTime);
    ASSERT_TRUE(status.has_value()) << "still running " << kExitLimit.count() << " ms later";
    EXPECT_EQ(*status, 0) << program.output();
    EXPECT_LT(took, kPromptExit) << "the program took " << took.count() << " ms to end";
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, FaultAtEveryPhase, ::testing::ValuesIn(faultPoints()),
                         [](const ::testing::TestParamInfo<FaultPoint>& point) { return std::string(point.param.name); });

// Without a sound device the player keeps its own clock: the dialogue comes out
// as with one, and as on the headless backend, and the end still waits for the
// phrase. The music-queue event on that clock is the headless backend's own
// code path, tested there: a real run that piles phrases up cannot be compared
// with the headless one, as whether the queue fills before or after a graph
// question depends on how long the real program takes between two clock ticks.
TEST(NoSoundDevice, TheDialogueAndTheEndBehaveAsWithADeviceSilently) {
  const std::vector<std::string> lines = threeSixesEntry();
  // "dummy" opens a device that plays nowhere; no driver of that name exists.
  for (const char* driver : {"dummy", "no_such_driver"}) {
    SCOPED_TRACE(driver);
    RealProgram program;
    ASSERT_NO_THROW(program.start(driver));
    ASSERT_NO_THROW(program.type(lines));
    EXPECT_EQ(program.differenceFromStateAfter(lines), "") << program.output();
    const auto answered = Clock::now();
    ASSERT_NO_THROW(program.type({"n", "n", "n"}));
    EXPECT_EQ(program.waitForExit(kStateLimit), 0) << program.output();
    // The end waits for the phrase, which lasts about 3.6 s from the summary on;
    // without it the end would come with the one-second pause.
    EXPECT_GT(Clock::now() - answered, milliseconds(1500)) << "the end did not wait for the phrase";
    const bool deviceMissing = std::string(driver) == "no_such_driver";
    EXPECT_EQ(program.output().find("no sound device") != std::string::npos, deviceMissing) << program.output();
  }
}

// How many times WindowClosedWhileTheEndWaits closes the window with each
// audio driver: a few, unless NUMEROLOGY_CLOSE_TRIES asks for more.
int closeTries() {
  const char* tries = std::getenv("NUMEROLOGY_CLOSE_TRIES");
  return tries == nullptr ? 2 : std::max(1, std::atoi(tries));
}

// The end waits for the phrase, the answers typed ahead, and the window is
// closed then, with the X server kept busy: the program ends with status 0 and
// nothing from Xlib, with a sound device and without one (when nothing delays
// the window's destruction after the close). Should the end be over before
// the test sees it, that run does not count and another is made.
TEST(WindowClosedWhileTheEndWaits, EndsWithStatusZeroEveryTime) {
  const std::vector<std::string> lines = threeSixesEntry() + std::vector<std::string>{"n", "n", "n"};
  const RunResult end = runWholeProgram(scriptOfLines(lines));
  ASSERT_EQ(end.ending, RunResult::Ending::EndedWithStatusZero);
  const int tries = closeTries();
  for (const char* driver : {"disk", "no_such_driver"}) {
    int closes = 0;
    for (int run = 1; closes < tries && run <= 2 * tries + 2; ++run) {
      SCOPED_TRACE(std::string("audio driver ") + driver + ", run " + std::to_string(run));
      RealProgram program(800, 600);
      ASSERT_NO_THROW(program.start(driver));
      ASSERT_NO_THROW(program.type(lines));
      // Busy from just before the close until the program has ended.
      std::optional<BusyXClient> busy;
      try {
        ASSERT_EQ(program.differenceFromScreenOf(end), "") << "the window never showed the end";
        busy.emplace(program.displayName());
        program.closeWindow();
        ++closes;
      } catch (const std::runtime_error&) {
        // The window went while the test looked for the end: the end was over.
      }
      const std::optional<int> status = program.waitForExit(kExitLimit);
      busy.reset();
      ASSERT_TRUE(status.has_value()) << "still running " << kExitLimit.count() << " ms later";
      EXPECT_EQ(*status, 0) << program.output();
      EXPECT_EQ(program.output().find("X Error"), std::string::npos) << program.output();
    }
    EXPECT_EQ(closes, tries) << "the end was over too often before the test could close the window";
  }
}

}  // namespace
}  // namespace numerology::testing
