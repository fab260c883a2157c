#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_arguments.h"
#include "app/window_icon.h"
#include "console/quit_signal.h"
#include "console/sdl/sdl_audio_device.h"
#include "console/sdl/sdl_backend.h"
#include "console/terminal/terminal_backend.h"
#include "phases/phases.h"

namespace {

// A window when a display can be opened; otherwise the terminal the program
// was started in, when it was started in one; otherwise the reason there is
// no window.
std::unique_ptr<numerology::Backend> openBackend() {
  try {
    return numerology::openSdlBackend({numerology::kWindowIconSize, numerology::kWindowIconRgba});
  } catch (const numerology::NoDisplayError& noDisplay) {
    if (const std::optional<std::string> noTerminal = numerology::whyNoTerminal()) {
      throw std::runtime_error(std::string(noDisplay.what()) + ", and " + *noTerminal);
    }
    return numerology::openTerminalBackend();
  }
}

}  // namespace

// The numerology calculator, in a window or in a text terminal. Its dialogue
// takes no settings, reads no files and keeps nothing between runs.
int main(int argc, char** argv) {
  // Answered before anything opens a window or takes the terminal.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const std::optional<int> status = numerology::answerArguments(arguments)) return *status;
  try {
    // The player outlives the sound device, which calls it until closed.
    numerology::MusicPlayer player;
    const std::unique_ptr<numerology::Backend> backend = openBackend();
    // SDL's sound needs no window, so the one device plays beside either
    // backend. It is made after the backend and so closed before it: the
    // sound stops before the window goes or the terminal is given back.
    numerology::SdlAudioDevice audioDevice;
    numerology::Console console(*backend, player, &audioDevice);
    numerology::Program program(console);
    return numerology::runLoop(program);
  } catch (const numerology::QuitRequested& quit) {
    // The backend is gone by now: the terminal given back, the window closed.
    return numerology::endAsAsked(quit);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "numerology: %s\n", error.what());
    return 1;
  }
}
