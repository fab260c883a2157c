#include <cstdio>
#include <exception>

#include "console/web/web_audio.h"
#include "console/web/web_backend.h"
#include "phases/phases.h"

// The numerology calculator in a browser page. When the program ends, the
// page offers to start again, and a new run begins on the same page.
int main() {
  try {
    // The player outlives the sound device, which plays it until stopped.
    numerology::MusicPlayer player;
    numerology::WebAudioDevice audio;
    numerology::WebBackend backend;
    for (;;) {
      // The page's sound starts with the first key: browsers allow sound only
      // after a gesture. A new run starts the device again.
      numerology::Console console(backend, player, &audio);
      numerology::Program program(console);
      numerology::runLoop(program);
      backend.waitForRestart();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "numerology: %s\n", error.what());
    return 1;
  }
}
