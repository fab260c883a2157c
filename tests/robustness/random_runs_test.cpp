#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <vector>

#include "tests/robustness/birth_date.h"
#include "tests/robustness/random_script.h"
#include "tests/robustness/run_figures.h"
#include "tests/robustness/whole_program_run.h"

namespace numerology::testing {
namespace {

// The seeds run in blocks, so that the blocks can run side by side. A longer
// soak, or the replay of one seed, is random_run_soak's job.
constexpr int kBlocks = 8;
constexpr std::uint64_t kRunsPerBlock = 250;

class RandomRuns : public ::testing::TestWithParam<int> {};

TEST_P(RandomRuns, EndThroughTheEndDialogueOrWaitForInputWithinBoundedTime) {
  const std::vector<BirthDate> dates = threeSixesDates();
  ASSERT_FALSE(dates.empty()) << "no three-sixes date to drive the music-queue event with";

  const std::uint64_t first = static_cast<std::uint64_t>(GetParam()) * kRunsPerBlock + 1;
  // A sanitizer report ends the process before any message below: the block's
  // seeds, run by random_run_soak one at a time, find the one that failed.
  std::cout << "seeds " << first << " to " << first + kRunsPerBlock - 1 << std::endl;
  RunFigures figures;
  for (std::uint64_t seed = first; seed < first + kRunsPerBlock; ++seed) {
    try {
      figures.add(runWholeProgram(randomScript(seed, dates)));
    } catch (const RunFailure& failure) {
      ADD_FAILURE() << "seed " << seed << ": " << failure.what() << "\n  replay: random_run_soak --show " << seed;
    }
  }
  std::cout << figures << std::endl;
  // The mix has to reach both endings and the full queue, or it tests less
  // than it claims.
  EXPECT_GT(figures.ended, 0U);
  EXPECT_GT(figures.waiting, 0U);
  EXPECT_GT(figures.queueFilled, 0U) << "no run filled the music queue, so none reached the music-queue event";
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, RandomRuns, ::testing::Range(0, kBlocks));

}  // namespace
}  // namespace numerology::testing
