#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/busy_x_client.h"
#include "tests/e2e/real_program.h"
#include "tests/robustness/key_script.h"
#include "tests/robustness/whole_program_run.h"

namespace numerology::testing {

// Names the test's parameter; found beside FaultPoint.
void PrintTo(const FaultPoint& point, std::ostream* out) { *out << point.name; }

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Generous, for slow machines; a passing run takes a small part of each. How
// soon the program ends after a fault is benchmarks/bench_quit.sh's to measure.
constexpr milliseconds kExitLimit{10000};
// The run below takes some 5 s of the program's own pauses and music.
constexpr milliseconds kRunLimit{40000};
// Pauses begin between two clock ticks and so may end up to a tick sooner
// than on the headless backend, and a sound device takes the phrase's last
// samples a buffer ahead of playing them.
constexpr double kRoundingSeconds = 1.0;

// How many seconds the program's own pauses and music last from the name
// prompt to the end of a run of these lines, on the headless backend's clock.
double simulatedSecondsFromTheNamePromptToTheEnd(const std::vector<std::string>& lines) {
  const RunResult atThePrompt = runWholeProgram(scriptOfLines({}));
  const RunResult whole = runWholeProgram(scriptOfLines(lines));
  if (whole.ending != RunResult::Ending::EndedWithStatusZero) throw std::runtime_error("the headless run never ended");
  return whole.simulatedSeconds - atThePrompt.simulatedSeconds;
}

class FaultAtEveryPhase : public ::testing::TestWithParam<FaultPoint> {};

// Closing the window, SIGINT and SIGTERM end the program at once, in every
// phase where it can stand, the phrase sounding or not: closing the window
// with status 0, a signal by that signal.
TEST_P(FaultAtEveryPhase, EndsTheProgramAsAShellExpects) {
  const FaultPoint& point = GetParam();
  for (const Fault fault : kFaults) {
    SCOPED_TRACE(faultName(fault));
    RealProgram program;
    ASSERT_NO_THROW(program.start("disk"));
    ASSERT_NO_THROW(bringTo(program, point));

    inflict(program, fault);
    const std::optional<int> status = program.waitForExit(kExitLimit);
    ASSERT_TRUE(status.has_value()) << "still running " << kExitLimit.count() << " ms later";
    EXPECT_EQ(*status, exitStatusAfter(fault)) << program.output();
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, FaultAtEveryPhase, ::testing::ValuesIn(faultPoints()),
                         [](const ::testing::TestParamInfo<FaultPoint>& point) {
                           return std::string(point.param.name);
                         });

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
  std::vector<std::string> lines = threeSixesEntry();
  lines.insert(lines.end(), {"n", "n", "n"});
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

// Without a sound device the player keeps its own clock: the dialogue comes out
// as with one, and as on the headless backend, and the end still waits for the
// phrase. The music-queue event on that clock is the headless backend's own
// code path, tested there: a real run that piles phrases up cannot be compared
// with the headless one, as whether the queue fills before or after a graph
// question depends on how long the real program takes between two clock ticks.
TEST(NoSoundDevice, TheDialogueAndTheEndBehaveAsWithADeviceSilently) {
  const std::vector<std::string> entry = threeSixesEntry();
  // No graph, no new calculation, no repeat: the program ends.
  const std::vector<std::string> declineEverything = {"n", "n", "n"};
  std::vector<std::string> wholeRun = entry;
  wholeRun.insert(wholeRun.end(), declineEverything.begin(), declineEverything.end());
  // The end waits for the phrase, which lasts about 3.6 s from the summary on;
  // without it the end would come with the one-second pause. A busy machine
  // only makes the real run longer.
  const double leastSeconds = simulatedSecondsFromTheNamePromptToTheEnd(wholeRun) - kRoundingSeconds;
  // "dummy" opens a device that plays nowhere; no driver of that name exists.
  for (const char* driver : {"dummy", "no_such_driver"}) {
    SCOPED_TRACE(driver);
    RealProgram program;
    ASSERT_NO_THROW(program.start(driver));
    ASSERT_EQ(program.differenceFromStateAfter({}), "") << program.output();
    const auto typed = Clock::now();
    ASSERT_NO_THROW(program.type(entry));
    EXPECT_EQ(program.differenceFromStateAfter(entry), "") << program.output();
    ASSERT_NO_THROW(program.type(declineEverything));
    EXPECT_EQ(program.waitForExit(kRunLimit), 0) << program.output();
    const std::chrono::duration<double> seconds = Clock::now() - typed;
    EXPECT_GE(seconds.count(), leastSeconds) << "the end did not wait for the phrase";
    const bool deviceMissing = std::string(driver) == "no_such_driver";
    EXPECT_EQ(program.output().find("no sound device") != std::string::npos, deviceMissing) << program.output();
  }
}

// How a run comes to have no sound device.
struct MissingDevice {
  const char* name;
  EnvironmentChanges sound;
};

void PrintTo(const MissingDevice& missing, std::ostream* out) { *out << missing.name; }

class NoSoundDeviceNotice : public ::testing::TestWithParam<MissingDevice> {};

// The program's own line is all that standard error holds: what the sound
// libraries print while SDL looks for a device, such as the eight lines ALSA
// writes when it finds no card, never shows. The device is looked for when
// the first music comes, not before.
TEST_P(NoSoundDeviceNotice, IsTheOnlyLineOnStandardErrorAndComesWithTheFirstMusic) {
  RealProgram program;
  ASSERT_NO_THROW(program.start(GetParam().sound));
  ASSERT_EQ(program.differenceFromStateAfter({}), "");
  EXPECT_EQ(program.output(), "") << "the device looked for before any music";
  const std::vector<std::string> entry = threeSixesEntry();
  ASSERT_NO_THROW(program.type(entry));
  EXPECT_EQ(program.differenceFromStateAfter(entry), "") << program.output();
  EXPECT_TRUE(program.output().starts_with("no sound device: ")) << "not said when the phrase came";
  ASSERT_NO_THROW(program.type({"n", "n", "n"}));
  EXPECT_EQ(program.waitForExit(kRunLimit), 0) << program.output();
  const std::string output = program.output();
  EXPECT_TRUE(output.starts_with("no sound device: ")) << output;
  EXPECT_TRUE(output.ends_with("; playing silently\n")) << output;
  EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, NoSoundDeviceNotice,
    ::testing::Values(MissingDevice{"NoSuchDriver", {{"SDL_AUDIODRIVER", "no_such_driver"}}},
                      // The sound-card libraries of a server: ALSA without a card to open.
                      MissingDevice{"AlsaWithoutACard",
                                    {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CARD", "numerology_no_such_card"}}}),
    [](const ::testing::TestParamInfo<MissingDevice>& missing) { return std::string(missing.param.name); });

}  // namespace
}  // namespace numerology::testing
