#include <benchmark/benchmark.h>

#include "numerology/program_state.h"
#include "tests/numerology/reading.h"
#include "tests/numerology/whole_digit_dates.h"

namespace numerology {
namespace {

// One iteration takes every whole-digit date through the whole calculation,
// each from a fresh state as a new reading would start.
void allWholeDigitDates(benchmark::State& benchmarkState) {
  for (auto _ : benchmarkState) {
    forEachWholeDigitDate([](const WholeDigitDate& date) {
      ProgramState state;
      state.birth = date.birth;
      calculateReading(state);
      benchmark::DoNotOptimize(state);
    });
  }
  benchmarkState.SetItemsProcessed(benchmarkState.iterations() * 3'720'000);
}
BENCHMARK(allWholeDigitDates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numerology
