/*
 * Sums up a batch of runs: each finished run is passed to add, and the stream operator prints the
 * totals so far, so it can be used in mid-batch as well as at the end.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <ostream>

#include "console/music/music_player.h"
#include "tests/robustness/whole_program_run.h"

namespace numerology::testing {

// What a batch of random runs tried and how they ended.
struct RunFigures {
  std::size_t runs = 0;
  std::size_t keysTyped = 0;
  std::size_t keysRead = 0;
  std::size_t ended = 0;
  std::size_t waiting = 0;
  std::size_t queueFilled = 0;
  double longestSimulatedSeconds = 0;

  void add(const RunResult& result) {
    ++runs;
    keysTyped += result.keysTyped;
    keysRead += result.keysRead;
    // The conditional picks the counter itself, so a single increment serves both; ended plus
    // waiting therefore equals runs.
    ++(result.ending == RunResult::Ending::EndedWithStatusZero ? ended : waiting);
    // Counts runs whose queue was seen full at least once, however often that happened within the
    // run.
    if (result.mostWaiting == MusicPlayer::kQueueCapacity) ++queueFilled;
    longestSimulatedSeconds = std::max(longestSimulatedSeconds, result.simulatedSeconds);
  }

  friend std::ostream& operator<<(std::ostream& out, const RunFigures& figures) {
    return out << figures.runs << " runs, " << figures.keysTyped << " keys typed, " << figures.keysRead << " read; "
               << figures.ended << " ended with status 0, " << figures.waiting << " waiting for input; "
               << figures.queueFilled << " filled the music queue; longest simulated run "
               << figures.longestSimulatedSeconds << " s";
  }
};

}  // namespace numerology::testing
