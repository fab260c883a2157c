#pragma once

#include "console/console.h"
#include "console/headless/headless_backend.h"
#include "console/music/music_player.h"

namespace numerology::testing {

// A console on the headless backend, as every console test needs one.
struct ConsoleFixture {
  HeadlessBackend backend;
  MusicPlayer player;
  Console console{backend, player};
};

}  // namespace numerology::testing
