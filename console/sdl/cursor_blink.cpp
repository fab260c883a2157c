#include "console/sdl/cursor_blink.h"

#include <cmath>

namespace numerology {

namespace {

// One blink: shown, then hidden, a little under twice a second.
constexpr double kBlinkPeriod = 0.54;
constexpr double kHalfPeriod = kBlinkPeriod / 2;

}  // namespace

bool CursorBlink::shown(double time) const { return std::fmod(halfPeriodsSinceStart(time), 2.0) == 0.0; }

double CursorBlink::nextChange(double time) const { return start_ + (halfPeriodsSinceStart(time) + 1) * kHalfPeriod; }

double CursorBlink::halfPeriodsSinceStart(double time) const { return std::floor((time - start_) / kHalfPeriod); }

}  // namespace numerology
