// The floor for a window waiting for typing with a blinking cursor: the
// minimal window of sdl_idle_window, blinking an underline of one cell at
// scale 2 as the calculator's cursor blinks (shown, then hidden, each for
// kCursorBlinkHalfPeriod, for kCursorBlinkHalfPeriodsBeforeRest half periods,
// then at rest, shown), and sending only the underline each time.
#include "benchmarks/sdl_reference_window.h"
#include "console/backend.h"

namespace {

using numerology::reference::kScale;

constexpr auto kHalfPeriodMs = static_cast<Uint64>(numerology::kCursorBlinkHalfPeriod * 1000);
constexpr SDL_Rect kUnderline{40 * kScale, (12 * 16 - 2) * kScale, 8 * kScale, 2 * kScale};

void paintUnderline(const numerology::reference::ReferenceWindow& window, bool shown) {
  SDL_Surface* surface = window.surface();
  const Uint32 colour = shown ? SDL_MapRGB(surface->format, 255, 85, 85) : SDL_MapRGB(surface->format, 255, 255, 255);
  SDL_FillRect(surface, &kUnderline, colour);
  SDL_UpdateWindowSurfaceRects(window.window(), &kUnderline, 1);
}

}  // namespace

int main() {
  const numerology::reference::ReferenceWindow window("reference blinking window");
  bool shown = true;
  paintUnderline(window, shown);
  int halfPeriods = 0;
  Uint64 nextChange = SDL_GetTicks64() + kHalfPeriodMs;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    const bool resting = halfPeriods >= numerology::kCursorBlinkHalfPeriodsBeforeRest;
    if (!resting && now >= nextChange) {
      shown = !shown;
      paintUnderline(window, shown);
      ++halfPeriods;
      nextChange += kHalfPeriodMs;
      continue;
    }
    // At rest it waits for nothing but its window's events.
    const int timeout = resting ? -1 : static_cast<int>(nextChange - now);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) == 1 && !window.handle(event)) break;
  }
  return 0;
}
