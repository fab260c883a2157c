// The floor for a window's start: a minimal SDL2 program that opens a window
// and shows a fixed picture of the screen (a 640x480 BMP, which SDL reads by
// itself), then waits until it is closed.
#include <cstdio>

#include "benchmarks/sdl_reference_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sdl_picture_window SCREEN.bmp\n");
    return 2;
  }
  SDL_Surface* picture = SDL_LoadBMP(argv[1]);
  if (picture == nullptr) numerology::reference::failWith("SDL_LoadBMP");
  {
    const numerology::reference::ReferenceWindow window("reference picture window", picture);
    SDL_Event event;
    while (window.nextEvent(event)) {
    }
  }
  SDL_FreeSurface(picture);
  return 0;
}
