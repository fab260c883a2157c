#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "tests/phases/expected_screens.h"
#include "tests/phases/headless_program.h"
#include "tests/phases/screen_expectations.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {

namespace {

constexpr double kTicksPerSecond = 18.2065;
constexpr int kQueueCapacity = 32;

// The end of a pause of one second begun at `seconds`: the 18th change of the
// clock's tick count.
double oneSecondAfter(double seconds) { return (std::floor(seconds * kTicksPerSecond + 1e-9) + 18) / kTicksPerSecond; }

// The phrase for three sixes as it plays: the lengths of its 13 entries.
constexpr std::array<double, 13> kPhraseEntries = {2.0 / 3, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 2.0 / 3, 1.0 / 18,
                                                   2.0 / 9, 1.0 / 6, 1.0 / 6, 1.0 / 6, 2.0 / 3, 1.0 / 6};

// Phrases queued back to back on a player that never runs dry: when each
// entry starts, and how long the run stands still when it queues a phrase.
class PhraseQueue {
 public:
  explicit PhraseQueue(double firstStart) : firstStart_(firstStart) {}

  // Queues a phrase at `now`; returns when the call returns: at once, or when
  // the oldest waiting entry has started and made room for the last one.
  double queuePhrase(double now) {
    queued_ += static_cast<int>(kPhraseEntries.size());
    return queued_ > kQueueCapacity ? std::max(now, start(queued_ - kQueueCapacity)) : now;
  }

  int waitingAt(double now) const {
    int started = 0;
    while (started < queued_ && start(started + 1) <= now + 1e-6) ++started;
    return queued_ - started;
  }

 private:
  // The start of entry n, counted from 1 over all queued phrases.
  double start(int n) const {
    const auto phrases = static_cast<std::size_t>((n - 1) / 13);
    const auto entry = static_cast<std::size_t>((n - 1) % 13);
    const double phraseLength = std::accumulate(kPhraseEntries.begin(), kPhraseEntries.end(), 0.0);
    return firstStart_ + static_cast<double>(phrases) * phraseLength +
           std::accumulate(kPhraseEntries.begin(), kPhraseEntries.begin() + static_cast<std::ptrdiff_t>(entry), 0.0);
  }

  double firstStart_;
  int queued_ = 0;
};

// 01.06.1961 has three sixes. Every answer is typed ahead: decline the graph,
// decline a new calculation, repeat the same one.
void typeRepeats(HeadlessBackend& backend, int repeats) {
  typeReading(backend, "Olga", "01061961");
  for (int i = 0; i < repeats; ++i) {
    backend.typeLine("n");
    backend.typeLine("n");
    backend.typeLine("y");
  }
}

struct GraphQuestionState {
  double askedAt;
  int waiting;
};

// Where a run with this many repeats stands when the script runs out: at the
// graph question of its last pass.
GraphQuestionState runRepeats(int repeats) {
  HeadlessProgram run;
  typeRepeats(run.backend, repeats);
  EXPECT_TRUE(runsOutOfKeys(run.program));
  const Screen& screen = run.console.screen();
  EXPECT_EQ(readRow(screen, 23), asDrawn(kGraphQuestion)) << dumpScreen(screen);
  EXPECT_EQ(readRow(screen, 24), asDrawn(kPrompt)) << dumpScreen(screen);
  return {run.backend.now(), run.player.waitingCount()};
}

TEST(MusicEvent, RepeatsWithThreeSixesPileUpPhrasesUntilTheQueueIsFullAndAskTheGraphQuestionAgain) {
  // The first phrase is queued after the one-second pause of the data entry;
  // each pass then ends with the pause of the end questions.
  double now = oneSecondAfter(0);
  PhraseQueue queue(now);
  for (int pass = 1; pass <= 5; ++pass) {
    SCOPED_TRACE(::testing::Message() << "pass " << pass);
    now = queue.queuePhrase(now);
    if (pass == 3) {
      // The queue has become full: the event fires as the oldest waiting
      // entry starts, leaves the pass before its question and runs the graph
      // question step again, which queues one more phrase and waits for room.
      now = queue.queuePhrase(now);
    }
    const GraphQuestionState state = runRepeats(pass - 1);
    EXPECT_NEAR(state.askedAt, now, 1e-3);
    EXPECT_EQ(state.waiting, queue.waitingAt(now));
    now = oneSecondAfter(now);
  }
}

TEST(MusicEvent, ANewCalculationSilencesThePlayerAndEnablesTheEventAfresh) {
  HeadlessProgram run;
  typeRepeats(run.backend, 4);
  run.backend.typeLine("n");
  run.backend.typeLine("y");  // a new calculation
  ASSERT_TRUE(runsOutOfKeys(run.program));
  EXPECT_TRUE(run.player.idle());
  EXPECT_FALSE(run.player.backgroundMode());

  // The same pile-up again: three passes bring the second asking.
  const double restarted = run.backend.now();
  HeadlessProgram again;
  typeRepeats(again.backend, 4);
  again.backend.typeLine("n");
  again.backend.typeLine("y");
  typeRepeats(again.backend, 2);
  ASSERT_TRUE(runsOutOfKeys(again.program));
  double now = oneSecondAfter(restarted);
  PhraseQueue queue(now);
  now = oneSecondAfter(queue.queuePhrase(now));
  now = oneSecondAfter(queue.queuePhrase(now));
  now = queue.queuePhrase(queue.queuePhrase(now));
  EXPECT_NEAR(again.backend.now(), now, 1e-3);
  EXPECT_EQ(again.player.waitingCount(), kQueueCapacity);
}

TEST(MusicEvent, LeavesTheFinalReportAtATickOfItsPause) {
  HeadlessProgram run;
  // One entry sounding for half a second and 32 waiting: the next start
  // brings the waiting entries from 32 to 31.
  run.console.playMusic("mb");
  run.console.playMusic("T120 L4 CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC");
  setMusicEvent(run.program, 32, graphQuestionStep);
  run.console.enableMusicEvent();
  setBirth(run.program.state.birth, "Anna", "15071985");
  run.program.state.energy.energyCount[1] = 2;
  run.program.state.incarnationNumber = 2;

  EXPECT_THROW(finalReport(run.program), MusicEventDelivered);
  // Lines 1 to 12 were written; the pause after them was cut short at the
  // first tick after the start, and the balance was never computed.
  const Screen& screen = run.console.screen();
  EXPECT_EQ(lastInkedRow(screen), 12) << dumpScreen(screen);
  EXPECT_GT(run.backend.now(), 0.5);
  EXPECT_LE(run.backend.now(), 0.5 + 1 / kTicksPerSecond);
  EXPECT_EQ(run.program.state.balance.willSum, 0);
}

}  // namespace

}  // namespace numerology::testing
