#include "console/sdl/cursor_blink.h"

#include <cmath>
#include <limits>

namespace numerology {

namespace {

// One blink: shown, then hidden, a little under twice a second.
constexpr double kBlinkPeriod = 0.54;
constexpr double kHalfPeriod = kBlinkPeriod / 2;
// Half periods from the start to the rest, an even number so that the
// cursor comes to rest shown: 18 blinks, a little under ten seconds.
constexpr double kHalfPeriodsBeforeRest = 36;

}  // namespace

bool CursorBlink::shown(double time) const {
  const double halfPeriods = halfPeriodsSinceStart(time);
  return halfPeriods >= kHalfPeriodsBeforeRest || std::fmod(halfPeriods, 2.0) == 0.0;
}

double CursorBlink::nextChange(double time) const {
  const double halfPeriods = halfPeriodsSinceStart(time);
  if (halfPeriods >= kHalfPeriodsBeforeRest) return std::numeric_limits<double>::infinity();
  return start_ + (halfPeriods + 1) * kHalfPeriod;
}

double CursorBlink::halfPeriodsSinceStart(double time) const { return std::floor((time - start_) / kHalfPeriod); }

}  // namespace numerology
