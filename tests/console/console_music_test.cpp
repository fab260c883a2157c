/*
 * Checks when the console's music calls return and when the music event, delivered as a thrown
 * MusicEventDelivered, cuts into other console calls. The fixture supplies the console, player and
 * backend, and times are read from the backend's clock. Notes are queued first; a delay or an
 * input then lets the clock run until the event arrives or the music ends.
 */
#include <gtest/gtest.h>

#include "tests/console/console_fixture.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {
namespace {

constexpr double kTick = 1 / 18.2065;

// Three quarter notes at T120: C at 0 s, D at 0.5 s, E at 1 s, silence at 1.5 s.
// With threshold 2 the event is raised when D starts: the waiting count
// falls from 2 to 1.
struct ConsoleMusic : ::testing::Test, ConsoleFixture {
  void queueThreeNotesWithEventAtHalfASecond() {
    console.setMusicEvent(2);
    console.enableMusicEvent();
    // Background mode has to be set first: in the foreground the next call would return only at
    // 1.5 s, after D has started.
    console.playMusic("mb");
    console.playMusic("L4 C D E");
  }
};

TEST_F(ConsoleMusic, BackgroundMusicReturnsAtOnceAndPlaysOnTheClock) {
  console.playMusic("mb");
  console.playMusic("T120 L4 C D E");
  EXPECT_EQ(backend.now(), 0);
  EXPECT_FALSE(player.idle());
  console.delaySeconds(2);
  EXPECT_TRUE(player.idle());
}

TEST_F(ConsoleMusic, ForegroundMusicReturnsWhenPlayed) {
  console.playMusic("T120 L4 C D E");
  EXPECT_NEAR(backend.now(), 1.5, 1e-9);
  EXPECT_TRUE(player.idle());
}

// Half a second is 9.1 ticks, so delivery comes at tick 10, about 0.549 s.
TEST_F(ConsoleMusic, APauseIsCutShortAtTheTickAfterTheEventIsRaised) {
  queueThreeNotesWithEventAtHalfASecond();
  EXPECT_THROW(console.delaySeconds(5), MusicEventDelivered);
  EXPECT_NEAR(backend.now(), 10 * kTick, 1e-9);  // the first tick at or after 0.5 s
}

TEST_F(ConsoleMusic, ALineBeingTypedIsFinishedFirst) {
  queueThreeNotesWithEventAtHalfASecond();
  backend.typeFrom(2.0);
  backend.typeLine("typed");
  EXPECT_THROW(console.inputText(""), MusicEventDelivered);
  EXPECT_EQ(backend.now(), 2.0);
  EXPECT_EQ(readRow(console.screen(), 1), "? typed");
  EXPECT_EQ(console.cursorRow(), 2);
}

// The first delay outlasts the 1.5 s of music, so the second set of notes meets an empty queue.
TEST_F(ConsoleMusic, TheEventIsNotTakenBeforeItIsRaisedNorBeforeItIsEnabled) {
  console.setMusicEvent(2);
  console.playMusic("mb");
  console.playMusic("L4 C D E");
  EXPECT_NO_THROW(console.delaySeconds(2));  // registered, never enabled
  queueThreeNotesWithEventAtHalfASecond();
  EXPECT_NO_THROW(console.printLine("before D starts"));
}

// At delivery E still waits. Three more notes make four waiting, and the count falls from 2 to 1
// again during the second delay, yet nothing is thrown.
TEST_F(ConsoleMusic, OnceDeliveredTheEventIsHeldUntilTheMusicIsReset) {
  queueThreeNotesWithEventAtHalfASecond();
  EXPECT_THROW(console.delaySeconds(5), MusicEventDelivered);
  console.enableMusicEvent();
  console.playMusic("L4 C D E");
  EXPECT_NO_THROW(console.delaySeconds(5));

  console.resetMusic();
  queueThreeNotesWithEventAtHalfASecond();
  EXPECT_THROW(console.delaySeconds(5), MusicEventDelivered);
}

TEST_F(ConsoleMusic, ResetSilencesAtOnceAndForgetsTheRegistration) {
  queueThreeNotesWithEventAtHalfASecond();
  console.resetMusic();
  EXPECT_TRUE(player.idle());
  console.enableMusicEvent();
  console.playMusic("L4 C D E");  // the reset restored foreground mode
  EXPECT_NEAR(backend.now(), 1.5, 1e-9);
}

TEST_F(ConsoleMusic, EndProgramWaitsForTheQueuedMusic) {
  console.playMusic("mb");
  console.playMusic("T120 L4 C D E");
  EXPECT_THROW(console.endProgram(), ProgramEnded);
  EXPECT_NEAR(backend.now(), 1.5, 1e-9);
  EXPECT_TRUE(player.idle());
}

}  // namespace
}  // namespace numerology::testing
