/*
 * Works out the blink from the whole half periods since the start, so no state needs updating as
 * time passes.
 */
#include "console/sdl/cursor_blink.h"

#include <cmath>
#include <limits>

#include "console/backend.h"

namespace numerology {

namespace {

constexpr double kHalfPeriod = kCursorBlinkHalfPeriod;
constexpr double kHalfPeriodsBeforeRest = kCursorBlinkHalfPeriodsBeforeRest;
// Were it odd, the half period before rest would already be shown, and the last moment nextChange
// gives would change nothing.
static_assert(kCursorBlinkHalfPeriodsBeforeRest % 2 == 0, "the cursor comes to rest shown");

}  // namespace

bool CursorBlink::shown(double time) const {
  const double halfPeriods = halfPeriodsSinceStart(time);
  return halfPeriods >= kHalfPeriodsBeforeRest || std::fmod(halfPeriods, 2.0) == 0.0;
}

// 2.5 half periods in, the floored count is 2 and the change comes at 3.
double CursorBlink::nextChange(double time) const {
  const double halfPeriods = halfPeriodsSinceStart(time);
  if (halfPeriods >= kHalfPeriodsBeforeRest) return std::numeric_limits<double>::infinity();
  return start_ + (halfPeriods + 1) * kHalfPeriod;
}

double CursorBlink::halfPeriodsSinceStart(double time) const { return std::floor((time - start_) / kHalfPeriod); }

}  // namespace numerology
