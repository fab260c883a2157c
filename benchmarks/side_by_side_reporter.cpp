/*
 * Passes all reports on to the library's default display reporter and picks each benchmark's min,
 * median and max processor time out of them on the way. ReportRuns files these under the function
 * name as results come in, in whatever order, and Finalize divides the measured ones by the
 * reference's.
 */
#include "benchmarks/side_by_side_reporter.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <utility>

namespace numerology {

void addMinAndMax(benchmark::internal::Benchmark* benchmark) {
  benchmark
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

SideBySideReporter::SideBySideReporter(std::string measured, std::string reference)
    : display_(benchmark::CreateDefaultDisplayReporter()),
      measured_(std::move(measured)),
      reference_(std::move(reference)) {}

bool SideBySideReporter::ReportContext(const Context& context) { return display_->ReportContext(context); }

void SideBySideReporter::ReportRuns(const std::vector<Run>& runs) {
  display_->ReportRuns(runs);
  for (const Run& run : runs) {
    // Single repetitions are skipped, and so are aggregates that are not times, such as the
    // coefficient of variation, which is a percentage. With one repetition there are no
    // aggregates, so Finalize finds no entry.
    if (run.run_type != Run::RT_Aggregate || run.aggregate_unit != benchmark::kTime) {
      continue;
    }
    // The bare function name, without suffixes for repetitions, matches the names given to the
    // constructor.
    Spread& spread = spreads_[run.run_name.function_name];
    spread.unit = benchmark::GetTimeUnitString(run.time_unit);
    if (run.aggregate_name == "min") {
      spread.min = run.GetAdjustedCPUTime();
    } else if (run.aggregate_name == "median") {
      spread.median = run.GetAdjustedCPUTime();
    } else if (run.aggregate_name == "max") {
      spread.max = run.GetAdjustedCPUTime();
    }
  }
}

void SideBySideReporter::Finalize() {
  display_->Finalize();
  std::ostream& out = GetOutputStream();
  const auto measured = spreads_.find(measured_);
  const auto reference = spreads_.find(reference_);
  if (measured == spreads_.end() || reference == spreads_.end()) {
    out << "no ratio: " << measured_ << " and " << reference_ << " both need to run, with two or more repetitions\n";
    return;
  }
  // The ratios divide the numbers as they stand and only the measured unit is printed, so both
  // benchmarks need the same unit. Medians of 300 and 200 give 1.50.
  const Spread& m = measured->second;
  const Spread& r = reference->second;
  out << std::fixed << std::setprecision(1) << "\nprocessor time per iteration (" << m.unit << "): min median max\n"
      << "measured " << measured_ << ' ' << m.min << ' ' << m.median << ' ' << m.max << '\n'
      << "reference " << reference_ << ' ' << r.min << ' ' << r.median << ' ' << r.max << '\n'
      << std::setprecision(2) << "ratio " << measured_ << '/' << reference_ << ' ' << m.min / r.min << ' '
      << m.median / r.median << ' ' << m.max / r.max << std::endl;
}

}  // namespace numerology
