#pragma once

namespace numerology {

// When the blinking input cursor is shown: from the moment it was placed,
// shown for the first half of each period and hidden for the second, at a
// pace the eye reads as blinking, neither a flicker nor a cursor gone away.
// Within five seconds in one place it stops blinking and stays shown, as
// desktop text fields do: a program left waiting then wakes for nothing, and
// no one is made to watch something blink for long. The timing is
// kCursorBlinkHalfPeriod and kCursorBlinkHalfPeriodsBeforeRest, which the
// page's cursor keeps too. Times are seconds on the backend's clock.
class CursorBlink {
 public:
  // Starts the blink afresh, shown: a cursor that has just moved shows at
  // once, so the eye can follow it.
  void restart(double time) { start_ = time; }
  bool shown(double time) const;
  // The first moment after the time given at which the cursor goes from
  // shown to hidden or back; infinity once it has come to rest.
  double nextChange(double time) const;

 private:
  // Whole half periods from the start to the time given.
  double halfPeriodsSinceStart(double time) const;

  double start_ = 0;
};

}  // namespace numerology
