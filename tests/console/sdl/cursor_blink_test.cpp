#include "console/sdl/cursor_blink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace numerology::testing {
namespace {

// Four seconds of a blink started at 0, before it rests, looked at every millisecond.
constexpr double kWatched = 4.0;
constexpr int kLooks = 4000;

double lookTime(int look) { return look * kWatched / kLooks; }

// A person sees a cursor that turns on and off once to five times a second as
// blinking: slower, it looks stuck on or gone; faster, it flickers.
TEST(CursorBlink, TurnsOnAndOffBetweenOnceAndFiveTimesASecond) {
  CursorBlink blink;
  blink.restart(0);
  int turnsOff = 0;
  for (int look = 1; look <= kLooks; ++look) {
    if (blink.shown(lookTime(look - 1)) && !blink.shown(lookTime(look))) ++turnsOff;
  }
  const double blinksPerSecond = turnsOff / kWatched;
  EXPECT_GE(blinksPerSecond, 1.0);
  EXPECT_LE(blinksPerSecond, 5.0);
}

// Each time the cursor shows or hides it stays so long enough to be seen; a
// shorter dip or flash is a flicker.
TEST(CursorBlink, StaysShownAndStaysHiddenLongEnoughToSeeEach) {
  constexpr double kShortestSeen = 0.1;
  CursorBlink blink;
  blink.restart(0);
  double stretchStart = 0;
  int stretches = 0;
  for (int look = 1; look <= kLooks; ++look) {
    const bool wasShown = blink.shown(lookTime(look - 1));
    if (blink.shown(lookTime(look)) == wasShown) continue;
    EXPECT_GE(lookTime(look) - stretchStart, kShortestSeen)
        << (wasShown ? "shown" : "hidden") << " from " << stretchStart << " s to " << lookTime(look) << " s";
    stretchStart = lookTime(look);
    ++stretches;
  }
  EXPECT_GE(stretches, 2) << "the cursor never both hid and showed again";
}

// The backend sleeps until the next change; waking too early wastes nothing
// but time, waking late leaves the cursor stuck.
TEST(CursorBlink, TheNextChangeIsWhereTheCursorTurnsOnOrOff) {
  constexpr double kJustBeside = 1e-6;
  CursorBlink blink;
  blink.restart(2.5);
  for (double time = 2.5; time < 6.0; time += 0.01) {
    const double change = blink.nextChange(time);
    ASSERT_GT(change, time) << time;
    EXPECT_EQ(blink.shown(change - kJustBeside), blink.shown(time)) << time << ", next change " << change;
    EXPECT_NE(blink.shown(change + kJustBeside), blink.shown(time)) << time << ", next change " << change;
  }
}

// A cursor left in one place stops blinking within five seconds, shown (for
// blinking that goes on longer, a person must be given a way to stop it), and
// the backend then has no change to wake for; typing starts the blink again.
TEST(CursorBlink, ComesToRestShownWithinFiveSecondsUntilRestarted) {
  constexpr double kLongAfter = 3600.0;
  constexpr double kLongestBlinking = 5.0;
  CursorBlink blink;
  blink.restart(1.0);
  constexpr double kJustAfter = 1e-6;
  double lastChange = 1.0;
  for (int changes = 0; changes < 1000 && std::isfinite(blink.nextChange(lastChange + kJustAfter)); ++changes) {
    lastChange = blink.nextChange(lastChange + kJustAfter);
  }
  EXPECT_GT(lastChange, 1.0 + kLongestBlinking / 2) << "stopped blinking too soon";
  EXPECT_LE(lastChange, 1.0 + kLongestBlinking) << "blinked on too long";
  EXPECT_TRUE(blink.shown(lastChange));
  EXPECT_TRUE(blink.shown(kLongAfter));
  EXPECT_EQ(blink.nextChange(kLongAfter), std::numeric_limits<double>::infinity());

  blink.restart(kLongAfter);
  EXPECT_TRUE(blink.shown(kLongAfter));
  EXPECT_LT(blink.nextChange(kLongAfter), kLongAfter + 1.0);
  EXPECT_FALSE(blink.shown(blink.nextChange(kLongAfter) + kJustAfter));
}

TEST(CursorBlink, ShowsAtOnceWhenRestartedWhileHidden) {
  CursorBlink blink;
  blink.restart(0);
  int look = 0;
  while (look < kLooks && blink.shown(lookTime(look))) ++look;
  const double hiddenAt = lookTime(look);
  ASSERT_LT(hiddenAt, kWatched) << "the cursor never hid";

  blink.restart(hiddenAt);
  EXPECT_TRUE(blink.shown(hiddenAt));
  EXPECT_TRUE(blink.shown(hiddenAt + 0.05));
}

}  // namespace
}  // namespace numerology::testing
