// Random whole-program runs by hand: a long soak, or one seed replayed.
//
//   random_run_soak FIRST COUNT [--trace]   runs seeds FIRST to FIRST+COUNT-1 and prints the figures;
//                                           --trace names each seed before it runs, for a sanitizer report
//   random_run_soak --show SEED             prints the seed's keys, how its run ended and its last screen

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/robustness/birth_date.h"
#include "tests/robustness/random_script.h"
#include "tests/robustness/run_figures.h"
#include "tests/robustness/whole_program_run.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {
namespace {

constexpr std::uint64_t kProgressEvery = 10'000;

// Replays one seed and returns the exit status: 0 when the run ended or stopped for input, 1 when
// it threw RunFailure. The keys are printed before the run starts, so they are already written out
// if the run fails.
int show(std::uint64_t seed, const std::vector<BirthDate>& dates) {
  const KeyScript script = randomScript(seed, dates);
  std::cout << "keys of seed " << seed << " (" << script.size() << "):\n" << describe(script) << "\n\n";
  try {
    const RunResult result = runWholeProgram(script);
    std::cout << (result.ending == RunResult::Ending::EndedWithStatusZero ? "ended with status 0" : "waiting for input")
              << " after " << result.keysRead << " keys and " << result.simulatedSeconds << " simulated seconds; "
              << result.mostWaiting << " music entries waited at most\n"
              << dumpScreen(result.screen);
    return 0;
  } catch (const RunFailure& failure) {
    std::cout << "FAILED: " << failure.what() << "\n";
    return 1;
  }
}

// Runs the seeds one after another and carries on past a RunFailure, so one bad seed doesn't hide
// later ones. The result is 0 only when no seed failed.
int soak(std::uint64_t first, std::uint64_t count, bool trace, const std::vector<BirthDate>& dates) {
  const auto start = std::chrono::steady_clock::now();
  RunFigures figures;
  std::uint64_t failures = 0;
  for (std::uint64_t seed = first; seed < first + count; ++seed) {
    // std::endl flushes the seed before its run, so the last one named is the one that was running
    // if the process dies.
    if (trace) std::cerr << "seed " << seed << std::endl;
    try {
      // A run that throws never reaches add, so the figures cover only completed runs and failures
      // are counted apart.
      figures.add(runWholeProgram(randomScript(seed, dates)));
    } catch (const RunFailure& failure) {
      ++failures;
      std::cout << "seed " << seed << " FAILED: " << failure.what() << std::endl;
    }
    // Counts seeds done, not seed values: with first = 5, the first progress line follows seed
    // 10,004.
    if ((seed - first + 1) % kProgressEvery == 0) std::cout << figures << std::endl;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::cout << figures << "; " << failures << " failed; " << elapsed.count() << " s" << std::endl;
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace numerology::testing

int main(int argc, char** argv) {
  using namespace numerology::testing;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // The dates feed the random choices, so a replay needs the same list as the soak to produce the
  // same keys.
  const std::vector<BirthDate> dates = threeSixesDates();
  // Has to come before the soak test, which accepts any two arguments and would try to read
  // "--show" as a number.
  if (args.size() == 2 && args[0] == "--show") return show(std::stoull(std::string(args[1])), dates);
  if (args.size() == 2 || (args.size() == 3 && args[2] == "--trace")) {
    return soak(std::stoull(std::string(args[0])), std::stoull(std::string(args[1])), args.size() == 3, dates);
  }
  std::cerr << "usage: random_run_soak FIRST COUNT [--trace] | random_run_soak --show SEED\n";
  // Status 2 tells wrong usage apart from a failed run, which gives 1.
  return 2;
}
