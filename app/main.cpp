#include <cstdio>
#include <exception>

#include "app/phases.h"
#include "console/sdl/sdl_backend.h"

// The numerology calculator in a window. It takes no arguments, reads no
// files and keeps nothing between runs.
int main() {
  try {
    // The player outlives the backend, whose sound device calls it until closed.
    numerology::MusicPlayer player;
    numerology::SdlBackend backend;
    numerology::Console console(backend, player);
    numerology::Program program(console);
    return numerology::runLoop(program);
  } catch (const numerology::QuitRequested&) {
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "numerology: %s\n", error.what());
    return 1;
  }
}
