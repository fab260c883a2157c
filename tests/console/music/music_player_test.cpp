#include "console/music/music_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/console/music/three_sixes_phrase.h"

namespace numerology {
namespace {

// How the test moves the player's clock: as the Console does without a sound
// device, or as the device's callback does.
enum class Clock { Advance, Render };

struct ClockCase {
  const char* name;
  Clock clock;
};

constexpr ClockCase kClocks[] = {{"advanceTo", Clock::Advance}, {"render", Clock::Render}};

void moveClock(MusicPlayer& player, Clock clock, std::int64_t target) {
  if (clock == Clock::Advance) {
    player.advanceTo(target);
    return;
  }
  // An odd buffer size, so that buffers rarely end on an entry boundary.
  std::array<float, 997> buffer{};
  while (player.position() < target) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(target - player.position(), buffer.size()));
    player.render(std::span(buffer).first(count));
  }
}

// Lets time pass up to the next change, as the Console does while it waits.
void moveToNextChange(MusicPlayer& player, Clock clock) {
  const std::optional<std::int64_t> next = player.nextChangeAt();
  if (!next || *next <= player.position()) {
    ADD_FAILURE() << "no change ahead of the clock at " << player.position();
    player.reset();  // so that the waiting loops end
    return;
  }
  moveClock(player, clock, *next);
}

const auto kNoWait = [] { ADD_FAILURE() << "waited for room although the queue had room"; };

std::string backgroundPhrase() { return "mb " + std::string(test::kThreeSixesPhrase); }

TEST(MusicPlayer, PhraseEntriesStartBackToBackOnTheSampleTheirLengthsGive) {
  for (const ClockCase& clock : kClocks) {
    MusicPlayer player;
    const std::int64_t origin = 12345;
    player.advanceTo(origin);
    player.play(backgroundPhrase(), kNoWait);
    EXPECT_TRUE(player.backgroundMode()) << clock.name;
    // The first entry sounds at once; the others wait.
    EXPECT_EQ(player.waitingCount(), 12) << clock.name;

    const auto timings = test::threeSixesTimings();
    for (std::size_t index = 0; index < timings.size(); ++index) {
      const std::int64_t boundary = origin + timings[index].end;
      const int waiting = player.waitingCount();
      ASSERT_EQ(player.nextChangeAt(), boundary) << clock.name << ": end of entry " << index + 1;
      moveClock(player, clock.clock, boundary - 1);
      EXPECT_EQ(player.waitingCount(), waiting) << clock.name << ": one sample before the end of entry " << index + 1;
      EXPECT_FALSE(player.idle()) << clock.name << ": entry " << index + 1;
      moveClock(player, clock.clock, boundary);
      EXPECT_EQ(player.waitingCount(), std::max(waiting - 1, 0)) << clock.name << ": end of entry " << index + 1;
    }
    EXPECT_TRUE(player.idle()) << clock.name;
    EXPECT_EQ(player.nextChangeAt(), std::nullopt) << clock.name;
    EXPECT_EQ(player.position(), origin + test::samplesAt(test::kThreeSixesEighteenths, 18)) << clock.name;
  }
}

TEST(MusicPlayer, EntriesQueuedWhileOthersPlayWaitTheirTurnAndStartAtOnceOnceIdle) {
  MusicPlayer player;
  player.play(backgroundPhrase(), kNoWait);
  player.advanceTo(50000);
  player.play(test::kThreeSixesPhrase, kNoWait);
  EXPECT_EQ(player.waitingCount(), 12 - 3 + 13);
  while (!player.idle()) moveToNextChange(player, Clock::Advance);
  EXPECT_EQ(player.position(), test::samplesAt(std::int64_t{2} * test::kThreeSixesEighteenths, 18));

  const std::int64_t later = player.position() + 777;
  player.advanceTo(later);
  player.play("T120 L4 C", kNoWait);
  EXPECT_EQ(player.nextChangeAt(), later + MusicPlayer::kSampleRate / 2);
}

TEST(MusicPlayer, ForegroundPlayReturnsWithTheTextQueued) {
  MusicPlayer player;
  player.play("C D E", kNoWait);
  EXPECT_FALSE(player.backgroundMode());
  EXPECT_EQ(player.waitingCount(), 2);
}

// Where the clock stood each time the player changed entries while the test
// queued three phrases and then let them play out, and where it stood when the
// event was first taken.
struct ThreePhrasesRun {
  int roomWaits = 0;
  std::int64_t positionAfterPlay = 0;
  std::optional<std::int64_t> eventTakenAt;
  int eventsTaken = 0;
};

ThreePhrasesRun playThreePhrases(MusicPlayer& player, Clock clock) {
  ThreePhrasesRun run;
  const auto takeEvent = [&] {
    if (!player.takeEvent()) return;
    ++run.eventsTaken;
    if (!run.eventTakenAt) run.eventTakenAt = player.position();
  };
  const auto waitForRoom = [&] {
    ++run.roomWaits;
    moveToNextChange(player, clock);
    takeEvent();
  };
  player.play(backgroundPhrase(), waitForRoom);
  player.play(test::kThreeSixesPhrase, waitForRoom);
  player.play(test::kThreeSixesPhrase, waitForRoom);
  run.positionAfterPlay = player.position();
  while (!player.idle()) {
    moveToNextChange(player, clock);
    takeEvent();
  }
  return run;
}

// The start of entry `number` (1 to 39) of three phrases queued back to back
// from position 0; 40 is where the last ends.
std::int64_t threePhraseStart(int number) {
  const int phrase = (number - 1) / 13;
  const auto within = static_cast<std::size_t>((number - 1) % 13);
  return test::samplesAt(phrase * test::kThreeSixesEighteenths + test::eighteenthsBefore(within), 18);
}

TEST(MusicPlayer, ThreePhrasesWaitForRoomAndRaiseTheEventOnceAsThirtyTwoWaitingFallToThirtyOne) {
  for (const ClockCase& clock : kClocks) {
    MusicPlayer player;
    player.setEventThreshold(32);
    player.enableEvent();
    const ThreePhrasesRun run = playThreePhrases(player, clock.clock);
    // 39 entries: the first sounds and 32 wait, so the last six each wait
    // for the start of one more, entries 2 to 7.
    EXPECT_EQ(run.roomWaits, 6) << clock.name;
    EXPECT_EQ(run.positionAfterPlay, threePhraseStart(7)) << clock.name;
    EXPECT_EQ(run.eventTakenAt, threePhraseStart(2)) << clock.name;
    EXPECT_EQ(run.eventsTaken, 1) << clock.name;
  }
}

struct EventCase {
  const char* name;
  std::optional<int> threshold;
  bool enabled;
  std::optional<int> startingEntry;  // the entry whose start raises the event
};

// name, threshold registered, enabled, the entry of three phrases whose start
// raises it. While play waits for room the count goes 32 → 31 at each start;
// after it returns the count falls by one at each start from 32 on.
const EventCase kEventCases[] = {
    {"registered and enabled", 32, true, 2},
    {"threshold 31", 31, true, 9},
    {"threshold 1", 1, true, 39},
    {"threshold 0", 0, true, std::nullopt},
    {"threshold 33", 33, true, std::nullopt},
    {"not enabled", 32, false, std::nullopt},
    {"not registered", std::nullopt, true, std::nullopt},
};

TEST(MusicPlayer, EventNeedsARegistrationAndEnablingAndFiresAtItsThreshold) {
  for (const EventCase& row : kEventCases) {
    MusicPlayer player;
    if (row.threshold) player.setEventThreshold(*row.threshold);
    if (row.enabled) player.enableEvent();
    const ThreePhrasesRun run = playThreePhrases(player, Clock::Advance);
    const auto expected = row.startingEntry ? std::optional(threePhraseStart(*row.startingEntry)) : std::nullopt;
    EXPECT_EQ(run.eventTakenAt, expected) << row.name;
  }
}

TEST(MusicPlayer, DeliveredEventIsHeldUntilReset) {
  MusicPlayer player;
  player.setEventThreshold(32);
  player.enableEvent();
  ASSERT_EQ(playThreePhrases(player, Clock::Advance).eventsTaken, 1);

  player.setEventThreshold(32);
  player.enableEvent();
  EXPECT_EQ(playThreePhrases(player, Clock::Advance).eventsTaken, 0) << "held";

  player.reset();
  player.setEventThreshold(32);
  player.enableEvent();
  EXPECT_EQ(playThreePhrases(player, Clock::Advance).eventsTaken, 1) << "after reset";
}

TEST(MusicPlayer, ResetSilencesDropsTheQueueRestoresDefaultsAndClearsTheEvent) {
  MusicPlayer player;
  player.setEventThreshold(32);
  player.enableEvent();
  const auto waitForRoom = [&] { moveToNextChange(player, Clock::Advance); };
  for (int phrase = 0; phrase < 3; ++phrase) player.play(backgroundPhrase(), waitForRoom);
  player.advanceTo(player.position() + 100);

  player.reset();
  EXPECT_TRUE(player.idle());
  EXPECT_EQ(player.waitingCount(), 0);
  EXPECT_EQ(player.nextChangeAt(), std::nullopt);
  EXPECT_FALSE(player.takeEvent()) << "the raised event is dropped";
  EXPECT_FALSE(player.backgroundMode());

  // T120 L4: a quarter note lasts half a second, at octave 4.
  const std::int64_t now = player.position();
  player.play("C", kNoWait);
  EXPECT_EQ(player.nextChangeAt(), now + MusicPlayer::kSampleRate / 2);

  // The registration is gone: enabling alone raises nothing.
  player.reset();
  player.enableEvent();
  EXPECT_EQ(playThreePhrases(player, Clock::Advance).eventsTaken, 0);
}

// The page renders the phrase from a copy, seconds ahead of the player it
// plays: the copy's samples are the player's own, its clock and event stay
// with the played samples, and the change count says when the copy no longer
// holds (a reset, a new entry), but not for the clock's moving on.
TEST(MusicPlayer, ACopyRendersAheadTheSamplesThePlayerWouldAndLeavesItWhereItStood) {
  MusicPlayer player;
  player.setEventThreshold(6);
  player.enableEvent();
  player.play(backgroundPhrase(), kNoWait);
  player.advanceTo(3000);
  const std::uint64_t changes = player.changeCount();

  MusicPlayer ahead(player);
  std::vector<float> rendered(static_cast<std::size_t>(MusicPlayer::kSampleRate) * 4);
  ahead.render(rendered);
  EXPECT_TRUE(ahead.idle()) << "four seconds take the whole phrase";
  EXPECT_EQ(player.position(), 3000);
  EXPECT_FALSE(player.takeEvent()) << "the copy's entries start in the copy alone";

  std::vector<float> played(rendered.size());
  player.render(played);
  EXPECT_EQ(played, rendered);
  EXPECT_TRUE(player.takeEvent());
  EXPECT_EQ(player.changeCount(), changes) << "playing changes nothing that is to sound";

  const std::uint64_t resets = player.resetCount();
  player.play("C", kNoWait);
  EXPECT_EQ(player.changeCount(), changes + 1);
  EXPECT_EQ(player.resetCount(), resets);
  player.reset();
  EXPECT_EQ(player.changeCount(), changes + 2);
  EXPECT_EQ(player.resetCount(), resets + 1);
}

TEST(MusicPlayer, ClockNeverRunsBackwards) {
  MusicPlayer player;
  player.advanceTo(1000);
  player.advanceTo(10);
  EXPECT_EQ(player.position(), 1000);
}

// Entries at many different tempos in one unbroken run: each lasts its exact
// length to within a sample, and the rounding never adds up.
TEST(MusicPlayer, ManyTemposStayTrueToTheSample) {
  MusicPlayer player;
  std::string commands = "mb";
  for (int tempo = kSlowestTempo; tempo <= kFastestTempo; ++tempo) commands += " T" + std::to_string(tempo) + " C";

  std::vector<std::int64_t> boundaries{player.position()};
  const auto passBoundary = [&] {
    moveToNextChange(player, Clock::Advance);
    boundaries.push_back(player.position());
  };
  player.play(commands, passBoundary);
  while (!player.idle()) passBoundary();

  long double exactEnd = 0;
  for (int tempo = kSlowestTempo; tempo <= kFastestTempo; ++tempo) {
    const auto index = static_cast<std::size_t>(tempo - kSlowestTempo);
    const long double length = 240.0L * MusicPlayer::kSampleRate / (tempo * 4);
    exactEnd += length;
    EXPECT_LT(std::fabs(static_cast<long double>(boundaries[index + 1] - boundaries[index]) - length), 1.0L)
        << "T" << tempo;
    EXPECT_LE(std::fabs(static_cast<long double>(boundaries[index + 1]) - exactEnd), 0.5L) << "T" << tempo;
  }
}

// The browser build runs these tests without threads.
#ifndef __EMSCRIPTEN__

// The sound device's callback on a thread of its own, as SDL runs it: from
// start() on it renders buffers, a little faster than they would play, until
// stopped. The tsan build checks what it shares with the test's thread.
class DeviceThread {
 public:
  explicit DeviceThread(MusicPlayer& player) : player_(player) {}

  void start() {
    if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { renderUntil(stop); });
  }

  // Ends the thread; every sample it rendered, from the clock's position 0 on.
  std::vector<float> stop() {
    thread_ = {};  // asks the thread to stop and joins it
    return std::move(recording_);
  }

 private:
  static constexpr std::size_t kBufferFrames = 480;

  void renderUntil(const std::stop_token& stop) {
    std::array<float, kBufferFrames> buffer{};
    while (!stop.stop_requested()) {
      player_.render(buffer);
      recording_.insert(recording_.end(), buffer.begin(), buffer.end());
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  MusicPlayer& player_;
  std::vector<float> recording_;  // the device thread's alone until stop()
  std::jthread thread_;
};

// Yields until the condition holds; false after a few seconds, in case of a hang.
template <typename Condition>
bool waitFor(Condition condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(MusicPlayerWithADeviceThread, ThreePhrasesPlayOutAndRaiseTheEventOnce) {
  MusicPlayer player;
  player.setEventThreshold(32);
  player.enableEvent();
  DeviceThread device(player);
  int eventsTaken = 0;
  const auto takeEvent = [&] { eventsTaken += player.takeEvent() ? 1 : 0; };
  // The device starts once the queue is full, so that its first change of
  // entries is the one from 32 waiting to 31. How often play waits after that
  // depends on how far the device has got.
  const auto waitForRoom = [&] {
    device.start();
    EXPECT_TRUE(waitFor([&] {
      takeEvent();
      return player.waitingCount() < MusicPlayer::kQueueCapacity;
    })) << "no room";
  };
  player.play(backgroundPhrase(), waitForRoom);
  player.play(test::kThreeSixesPhrase, waitForRoom);
  player.play(test::kThreeSixesPhrase, waitForRoom);
  EXPECT_TRUE(waitFor([&] {
    takeEvent();
    return player.idle();
  })) << "the phrases never played out";
  const std::vector<float> recording = device.stop();

  EXPECT_EQ(eventsTaken, 1);
  // Only the device moves the clock; entries queued after the device emptied
  // the queue start later, never sooner.
  EXPECT_EQ(player.position(), static_cast<std::int64_t>(recording.size()));
  EXPECT_GE(player.position(), threePhraseStart(40));
}

TEST(MusicPlayerWithADeviceThread, AResetFallsSilentWithinTheFade) {
  MusicPlayer player;
  DeviceThread device(player);
  player.play(backgroundPhrase(), kNoWait);
  device.start();
  const std::int64_t firstNote = test::threeSixesTimings()[2].start;
  ASSERT_TRUE(waitFor([&] { return player.position() > firstNote; }));
  player.reset();
  const std::int64_t resetBy = player.position();
  EXPECT_TRUE(player.idle());
  ASSERT_TRUE(waitFor([&] { return player.position() > resetBy + kToneFadeSamples; }));
  const std::vector<float> recording = device.stop();

  const auto fadeEnd = recording.begin() + resetBy + kToneFadeSamples;
  EXPECT_TRUE(std::any_of(recording.begin(), fadeEnd, [](float sample) { return sample != 0.0F; }))
      << "the phrase never sounded";
  EXPECT_TRUE(std::all_of(fadeEnd, recording.end(), [](float sample) { return sample == 0.0F; }))
      << "still sounding after the reset's fade";
}

#endif  // __EMSCRIPTEN__

}  // namespace
}  // namespace numerology
