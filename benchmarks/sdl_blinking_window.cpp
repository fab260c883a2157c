// The floor for a window waiting for typing with a blinking cursor: the
// minimal window of sdl_idle_window, blinking an underline of one cell
// at scale 2 at the calculator's pace (shown, then hidden, each for 0.27 s),
// and sending only the underline each time.
#include "benchmarks/sdl_reference_window.h"

namespace {

using numerology::reference::kScale;

constexpr Uint64 kHalfPeriodMs = 270;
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
  Uint64 nextChange = SDL_GetTicks64() + kHalfPeriodMs;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= nextChange) {
      shown = !shown;
      paintUnderline(window, shown);
      nextChange += kHalfPeriodMs;
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(nextChange - now)) == 1 && !window.handle(event)) break;
  }
  return 0;
}
