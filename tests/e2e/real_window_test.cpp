#include <gtest/gtest.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_backend.h"
#include "console/music/music_player.h"
#include "phases/phases.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/window_picture.h"

namespace numerology::testing {
namespace {

using std::chrono::milliseconds;

// Generous, for slow machines; a passing run takes a small part of each.
constexpr milliseconds kWindowLimit{20000};
constexpr milliseconds kPictureLimit{20000};
constexpr milliseconds kExitLimit{10000};
// The end waits for the phrase to finish, some four seconds of it.
constexpr milliseconds kPhraseEndLimit{30000};
constexpr milliseconds kToolLimit{20000};
constexpr milliseconds kPicturePoll{50};
// The sound device opens when music is queued and closes within a second of
// its end; the phrase lasts some four seconds.
constexpr milliseconds kSoundDeviceLimit{10000};

// The whole entry of a run: the name, the eight date digits, the confirmation.
const std::vector<std::string> kEntry = {"Ivan", "1", "5", "0", "7", "1", "9", "8", "5", "y"};
// No graph, no new calculation, no repeat: the program ends.
const std::vector<std::string> kDeclineEverything = {"n", "n", "n"};

// A date whose energy code holds exactly three sixes, which brings the phrase.
const std::vector<std::string> kThreeSixesEntry = {"Olga", "1", "6", "0", "6", "1", "9", "0", "1", "y"};
// The phrase opens on G of octave 2, where octave 2 begins at middle C.
constexpr double kFirstNoteHertz = 392.0;

// A file of this test process's own in the temporary directory, removed when done with.
struct TempFile {
  explicit TempFile(const std::string& name)
      : path(::testing::TempDir() + "numerology_e2e_" + std::to_string(getpid()) + "_" + name) {}
  ~TempFile() { std::filesystem::remove(path); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string path;
};

// Samples as SDL's disk driver writes them: the 32-bit floats of one channel
// at the player's rate, as the program asked for.
std::vector<float> recordedSamples(const std::string& path) {
  const std::string bytes = fileText(path);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

// The frequency of the tone that starts at the first audible sample, from its
// rising zero crossings over a tenth of a second; nothing when all is silent.
std::optional<double> firstToneHertz(const std::vector<float>& samples) {
  constexpr float kAudible = 0.01F;
  constexpr std::size_t kSpan = MusicPlayer::kSampleRate / 10;
  const auto onset = std::find_if(samples.begin(), samples.end(), [](float v) { return std::abs(v) > kAudible; });
  if (samples.end() - onset < static_cast<std::ptrdiff_t>(kSpan)) return std::nullopt;
  int risingCrossings = 0;
  for (auto sample = onset + 1; sample != onset + static_cast<std::ptrdiff_t>(kSpan); ++sample) {
    if (*(sample - 1) < 0 && *sample >= 0) ++risingCrossings;
  }
  return risingCrossings * 10.0;
}

// Whether a thread of the process plays sound: SDL names a playing device's
// thread SDLAudioP and a number.
bool playsSound(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code missing;
  return std::ranges::any_of(std::filesystem::directory_iterator(tasks, missing), [](const auto& task) {
    return fileText((task.path() / "comm").string()).starts_with("SDLAudioP");
  });
}

// Waits until the process plays sound, or stops playing it; false if it
// never came to that within the limit.
bool waitUntilPlayingIs(bool playing, pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kSoundDeviceLimit;
  while (playsSound(pid) != playing) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPicturePoll);
  }
  return true;
}

struct HeadlessPicture {
  Screen screen;
  InputCursor cursor;
};

// The screen and cursor of the headless backend once the program has taken
// the lines and waits for more.
HeadlessPicture headlessPictureAfter(const std::vector<std::string>& lines) {
  HeadlessBackend backend;
  MusicPlayer player;
  Console console(backend, player);
  Program program(console);
  for (const std::string& line : lines) backend.typeLine(line);
  try {
    runLoop(program);
  } catch (const KeysExhausted&) {
  }
  return {console.screen(), backend.lastCursor()};
}

// The real program in a window of its own Xvfb, whose desktop fits the screen twice over.
class RealWindow : public ::testing::Test {
 protected:
  // Sound goes to SDL's dummy driver unless the changes say otherwise.
  void startProgram(const EnvironmentChanges& changes = {}) {
    EnvironmentChanges environment = {{"DISPLAY", display_.name()},
                                      {"WAYLAND_DISPLAY", std::nullopt},
                                      {"SDL_AUDIODRIVER", "dummy"},
                                      {"LSAN_OPTIONS", "suppressions=" NUMEROLOGY_LEAK_SUPPRESSIONS}};
    for (const auto& [name, value] : changes) environment[name] = value;
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{NUMEROLOGY_BINARY}, environmentWith(environment),
                                              programLog_.path);
    const std::optional<WindowId> window = display_.waitForWindowOf(program_->pid(), kWindowLimit);
    ASSERT_TRUE(window.has_value()) << "no window appeared; the program said:\n" << fileText(programLog_.path);
    window_ = *window;
  }

  void typeLines(const std::vector<std::string>& lines) {
    display_.focus(window_);
    for (const std::string& line : lines) {
      if (!line.empty()) runTool({"xdotool", "type", "--delay", "10", "--", line});
      runTool({"xdotool", "key", "Return"});
    }
  }

  // Waits until the window has shown what the headless run shows after the
  // same lines, with the cursor both blinked on and off.
  void expectWindowShowsStateAfter(const std::vector<std::string>& lines) {
    const HeadlessPicture expected = headlessPictureAfter(lines);
    InputCursor blinkedOff = expected.cursor;
    blinkedOff.visible = false;
    bool seenOn = !expected.cursor.visible;
    bool seenOff = false;
    std::string difference;
    const auto deadline = std::chrono::steady_clock::now() + kPictureLimit;
    while (!(seenOn && seenOff) && std::chrono::steady_clock::now() < deadline) {
      const WindowImage image = display_.capture(window_);
      const std::string onDifference = windowPictureDifference(image, expected.screen, expected.cursor);
      const std::string offDifference = windowPictureDifference(image, expected.screen, blinkedOff);
      seenOn = seenOn || onDifference.empty();
      seenOff = seenOff || offDifference.empty();
      if (!onDifference.empty() && !offDifference.empty()) difference = offDifference;
      std::this_thread::sleep_for(kPicturePoll);
    }
    EXPECT_TRUE(seenOff) << "after " << lines.size()
                         << " lines the window never showed the headless picture: " << difference;
    EXPECT_TRUE(seenOn) << "after " << lines.size() << " lines the window never showed the cursor at row "
                        << expected.cursor.row << ", column " << expected.cursor.column;
  }

  // As a user drags the window's edge; there is no window manager to refuse.
  void resizeWindow(int width, int height) {
    runTool(
        {"xdotool", "windowsize", "--sync", std::to_string(window_), std::to_string(width), std::to_string(height)});
  }

  // Unmapped, the window loses its pixels; mapped again, it is exposed whole.
  void hideAndShowWindow() {
    runTool({"xdotool", "windowunmap", "--sync", std::to_string(window_)});
    runTool({"xdotool", "windowmap", "--sync", std::to_string(window_)});
  }

  std::optional<int> exitStatus() { return program_->waitForExit(kExitLimit); }
  VirtualDisplay& display() { return display_; }
  WindowId window() const { return window_; }
  ChildProcess& program() { return *program_; }

 private:
  void runTool(const std::vector<std::string>& arguments) {
    const int status = runToEnd(arguments, environmentWith({{"DISPLAY", display_.name()}}), toolLog_.path, kToolLimit);
    ASSERT_EQ(status, 0) << arguments.front() << " failed: " << fileText(toolLog_.path);
  }

  TempFile programLog_{"program.log"};
  TempFile toolLog_{"tool.log"};
  TempFile serverLog_{"xvfb.log"};
  VirtualDisplay display_{1280, 1024, serverLog_.path};
  std::unique_ptr<ChildProcess> program_;
  WindowId window_ = 0;
};

TEST_F(RealWindow, ShowsTheTitleAndTheSummaryAsTheHeadlessRunDoesAndEndsWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(startProgram());
  // Twice the screen is the largest whole scale that fits the 1280x1024 desktop.
  const WindowImage first = display().capture(window());
  EXPECT_EQ(first.width, 2 * kScreenWidth);
  EXPECT_EQ(first.height, 2 * kScreenHeight);
  EXPECT_EQ(display().iconSize(window()), (std::pair<long, long>{64, 64})) << "the window shows the program's icon";
  expectWindowShowsStateAfter({});

  typeLines(kEntry);
  expectWindowShowsStateAfter(kEntry);

  typeLines(kDeclineEverything);
  EXPECT_EQ(exitStatus(), 0);
}

TEST_F(RealWindow, AResizedWindowShowsThePictureCentredOnTheBorderAtTheScaleThatFits) {
  ASSERT_NO_FATAL_FAILURE(startProgram());
  expectWindowShowsStateAfter({});

  // Too small for twice the screen: once, with a border of 180 pixels either
  // side and 110 above and below.
  ASSERT_NO_FATAL_FAILURE(resizeWindow(1000, 700));
  const WindowImage resized = display().capture(window());
  EXPECT_EQ(resized.width, 1000);
  EXPECT_EQ(resized.height, 700);
  expectWindowShowsStateAfter({});
}

// A key sends only the cells it changed; a window that has lost its pixels
// still gets all of them again.
TEST_F(RealWindow, AnExposedWindowShowsTheWholePictureAgain) {
  const std::vector<std::string> someEntry(kEntry.begin(), kEntry.begin() + 3);
  ASSERT_NO_FATAL_FAILURE(startProgram());
  typeLines(someEntry);
  expectWindowShowsStateAfter(someEntry);

  ASSERT_NO_FATAL_FAILURE(hideAndShowWindow());
  expectWindowShowsStateAfter(someEntry);
}

TEST_F(RealWindow, ThreeSixesPlayThePhraseThroughTheSoundDeviceBeforeTheProgramEnds) {
  const TempFile recording("sound.raw");
  ASSERT_NO_FATAL_FAILURE(startProgram({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording.path}}));

  typeLines(kThreeSixesEntry);
  expectWindowShowsStateAfter(kThreeSixesEntry);
  typeLines(kDeclineEverything);
  ASSERT_EQ(program().waitForExit(kPhraseEndLimit), 0);

  const std::optional<double> hertz = firstToneHertz(recordedSamples(recording.path));
  ASSERT_TRUE(hertz.has_value()) << "the recording is silent";
  EXPECT_NEAR(*hertz, kFirstNoteHertz, kFirstNoteHertz * 0.03);
}

// An open sound device wakes its thread through silence too, so the program
// opens it at the start only for a moment, to learn whether it can play,
// and then only while the phrase plays.
TEST_F(RealWindow, TheSoundDeviceIsOpenOnlyWhileThePhrasePlays) {
  const TempFile recording("sound.raw");
  ASSERT_NO_FATAL_FAILURE(startProgram({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording.path}}));
  // The device is opened before the first picture.
  expectWindowShowsStateAfter({});
  EXPECT_TRUE(waitUntilPlayingIs(false, program().pid())) << "the device stays open at the name prompt";

  typeLines(kThreeSixesEntry);
  EXPECT_TRUE(waitUntilPlayingIs(true, program().pid())) << "the phrase opened no device";
  EXPECT_TRUE(waitUntilPlayingIs(false, program().pid())) << "the device stays open after the phrase";
  expectWindowShowsStateAfter(kThreeSixesEntry);

  typeLines(kDeclineEverything);
  EXPECT_EQ(exitStatus(), 0);
}

TEST_F(RealWindow, ClosingTheWindowEndsTheProgramWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(startProgram());
  expectWindowShowsStateAfter({});

  display().requestClose(window());
  EXPECT_EQ(exitStatus(), 0);
}

// The window closed, the program ends by the signal, as a shell expects.
TEST_F(RealWindow, SigintOrSigtermWhileWaitingAtThePromptEndsTheProgramByTheSignal) {
  // signal number, its name
  const struct {
    int number;
    const char* name;
  } kSignals[] = {
      {SIGINT, "SIGINT"},
      {SIGTERM, "SIGTERM"},
  };
  for (const auto& signal : kSignals) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    expectWindowShowsStateAfter({});

    program().sendSignal(signal.number);
    EXPECT_EQ(exitStatus(), 128 + signal.number) << signal.name;
  }
}

TEST(NoDisplay, TheProgramSaysSoInOneLineAndFails) {
  const TempFile output("no_display.log");
  const int status =
      runToEnd({NUMEROLOGY_BINARY}, environmentWith({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}),
               output.path, kExitLimit);

  const std::string said = fileText(output.path);
  EXPECT_NE(status, 0);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("cannot open a window (DISPLAY is not set)"), std::string::npos) << said;
}

}  // namespace
}  // namespace numerology::testing
