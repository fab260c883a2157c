// The floor for a window waiting for typing: a minimal SDL2 program with a
// window and no sound device, blocked in SDL_WaitEvent until it is closed.
#include "benchmarks/sdl_reference_window.h"

int main() {
  const numerology::reference::ReferenceWindow window("reference idle window");
  SDL_Event event;
  while (window.nextEvent(event)) {
  }
  return 0;
}
