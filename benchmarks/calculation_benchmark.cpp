/*
 * Times the reading calculation over the whole-digit dates beside a plain loop that does the same
 * arithmetic, so that its cost can be read against a floor. Before any timing, main checks that
 * the two give equal results and returns 1 if a date differs. BENCHMARK registers each function
 * under its own name, which main repeats as a string for the reporter, so renaming one means
 * changing both places.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "benchmarks/plain_reading.h"
#include "benchmarks/side_by_side_reporter.h"
#include "numerology/program_state.h"
#include "numerology/readings/whole_calculation.h"
#include "numerology/readings/whole_digit_dates.h"

namespace numerology {
namespace {

// Has to match the number of dates that forEachWholeDigitDate visits, or the reported items per
// second would be off by the same ratio.
constexpr int kWholeDigitDates = 3'720'000;

// One iteration takes every whole-digit date through the whole calculation,
// each from a fresh state as a new reading would start.
void allWholeDigitDates(benchmark::State& benchmarkState) {
  for (auto _ : benchmarkState) {
    forEachWholeDigitDate([](const WholeDigitDate& date) {
      ProgramState state;
      state.birth = date.birth;
      calculateReading(state);
      // Keeps the compiler from dropping the calculation, whose result is otherwise unused.
      benchmark::DoNotOptimize(state);
    });
  }
  benchmarkState.SetItemsProcessed(benchmarkState.iterations() * kWholeDigitDates);
}

// The floor: the same dates through the plain loop.
void plainLoop(benchmark::State& benchmarkState) {
  for (auto _ : benchmarkState) {
    forEachWholeDigitDate([](const WholeDigitDate& date) {
      const plain::Reading reading = plain::readingOf(date.birth);
      benchmark::DoNotOptimize(reading);
    });
  }
  benchmarkState.SetItemsProcessed(benchmarkState.iterations() * kWholeDigitDates);
}

BENCHMARK(allWholeDigitDates)->Unit(benchmark::kMillisecond)->Apply(addMinAndMax);
BENCHMARK(plainLoop)->Unit(benchmark::kMillisecond)->Apply(addMinAndMax);

// Gathers the state into the plain loop's layout, so that one == compares everything. That ==
// covers each member of Reading, so a member added there needs a line here too, or it would be
// compared at its default.
plain::Reading plainReadingOf(const ProgramState& state) {
  const WorkingNumbers& w = state.working;
  const Balance& b = state.balance;
  plain::Reading reading;
  reading.working = {w.firstWorking, w.secondWorking, w.thirdWorking, w.fourthWorking};
  reading.tens = {w.firstTens, w.secondTens, w.thirdTens, w.fourthTens};
  reading.units = {w.firstUnits, w.secondUnits, w.thirdUnits, w.fourthUnits};
  reading.birthNumber = state.birthNumber;
  reading.energyCount = state.energy.energyCount;
  reading.incarnationNumber = state.incarnationNumber;
  reading.dayMonthNumber = state.life.dayMonthNumber;
  reading.yearNumber = state.life.yearNumber;
  reading.lifeProduct = state.life.lifeProduct;
  reading.lifeDigit = state.life.lifeDigit;
  reading.decadeLevel = state.decadeLevel;
  reading.groupSum = {b.willSum, b.soulSum, b.mindSum};
  reading.groupPercent = {b.willPercent, b.soulPercent, b.mindPercent};
  return reading;
}

// A floor is only honest if it computes what the calculation computes.
bool plainLoopAgreesOnEveryDate() {
  int disagreements = 0;
  forEachWholeDigitDate([&](const WholeDigitDate& date) {
    ProgramState state;
    state.birth = date.birth;
    calculateReading(state);
    // The floats are compared exactly, with no tolerance. The increment stands after &&, so it
    // counts mismatches only, and the test for 1 prints just the first date.
    if (plainReadingOf(state) != plain::readingOf(date.birth) && ++disagreements == 1) {
      std::fprintf(stderr, "the plain loop and the calculation disagree on %02d.%02d.%04d\n", date.day, date.month,
                   date.year);
    }
  });
  return disagreements == 0;
}

}  // namespace
}  // namespace numerology

// Nine repetitions in random order, so that a busy machine slows the
// calculation and its floor alike; later arguments override these.
int main(int argc, char** argv) {
  // Initialize takes pointers to writable characters, so the flags are arrays and not string
  // literals.
  static char repetitions[] = "--benchmark_repetitions=9";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments = {argv[0], repetitions, interleaving};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  // Initialize takes the flags it knows out of the array and lowers count to match, so what
  // remains after the program's name is reported as unrecognized.
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
    return 1;
  }
  if (!numerology::plainLoopAgreesOnEveryDate()) {
    return 1;
  }
  numerology::SideBySideReporter reporter("allWholeDigitDates", "plainLoop");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
