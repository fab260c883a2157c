#pragma once

#include <stdexcept>

#include "console/headless/headless_backend.h"
#include "console/music/music_player.h"

namespace numerology::testing {

// A run that would never end by itself: its simulated clock passed the bound,
// or it kept showing the screen without reading keys or letting time pass.
class RunAway : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The headless backend with bounds on a run, and a record of how full the
// music queue became.
class BoundedBackend : public HeadlessBackend {
 public:
  // No run of a few thousand keys has any business waiting this long.
  static constexpr double kSimulatedTimeLimit = 6 * 3600;
  // Each key, and each tick of each pause, is shown once or twice; far more
  // showings than the time limit allows mean a loop that makes no progress.
  static constexpr int kPresentLimit = 2'000'000;

  explicit BoundedBackend(const MusicPlayer& player) : player_(player) {}

  int mostWaiting() const { return mostWaiting_; }

  void present(const Screen& screen, const InputCursor& cursor) override;
  void waitUntil(double deadline) override;

 private:
  const MusicPlayer& player_;
  int mostWaiting_ = 0;
};

}  // namespace numerology::testing
