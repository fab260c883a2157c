#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace numerology {

// Adds min and max to the mean, median and spread that repetitions report.
void addMinAndMax(benchmark::internal::Benchmark* benchmark);

// Reports as the --benchmark_format flag asks, then prints a measured
// benchmark beside its reference from the same run: processor time per
// iteration as min, median and max over the repetitions, and the ratio of
// each. Both need repetitions and addMinAndMax().
class SideBySideReporter : public benchmark::BenchmarkReporter {
 public:
  SideBySideReporter(std::string measured, std::string reference);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
    std::string unit;
  };

  std::unique_ptr<benchmark::BenchmarkReporter> display_;
  std::string measured_;
  std::string reference_;
  std::map<std::string, Spread> spreads_;
};

}  // namespace numerology
