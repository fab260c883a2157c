// How soon a fault ends the real program: the window closed, SIGINT and
// SIGTERM, each at every phase where the program can stand, as the faults test
// brings it there, in a window of its own Xvfb. Prints, for each fault, the
// least, the median and the most milliseconds from the fault to the program's
// end, over every phase and round.
//
//   quit_latency [ROUNDS]        (default 1; each round meets every phase with each fault once)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/real_program.h"

namespace numerology::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Only a hang takes this long; the figure is in milliseconds.
constexpr std::chrono::milliseconds kExitLimit{10000};

// Milliseconds from the fault to the program's end.
double quitLatency(const FaultPoint& point, Fault fault) {
  RealProgram program;
  program.start("disk");
  bringTo(program, point);
  const auto faultTime = Clock::now();
  inflict(program, fault);
  const std::optional<int> status = program.waitForExit(kExitLimit);
  const std::chrono::duration<double, std::milli> took = Clock::now() - faultTime;
  if (!status) throw std::runtime_error("still running 10 s after " + std::string(faultName(fault)));
  if (*status != exitStatusAfter(fault)) throw std::runtime_error("ended with status " + std::to_string(*status));
  return took.count();
}

void printFigures(const char* name, std::vector<double> latencies) {
  std::sort(latencies.begin(), latencies.end());
  std::printf("quit latency, %s: min %.1f ms, median %.1f ms, max %.1f ms (%zu runs)\n", name, latencies.front(),
              latencies[(latencies.size() - 1) / 2], latencies.back(), latencies.size());
}

int measure(int rounds) {
  std::map<Fault, std::vector<double>> latencies;
  std::vector<double> all;
  for (int round = 0; round < rounds; ++round) {
    for (const FaultPoint& point : faultPoints()) {
      for (const Fault fault : kFaults) {
        try {
          const double took = quitLatency(point, fault);
          latencies[fault].push_back(took);
          all.push_back(took);
        } catch (const std::exception& failure) {
          std::cerr << point.name << ", " << faultName(fault) << ": " << failure.what() << "\n";
          return 1;
        }
      }
    }
  }
  for (const Fault fault : kFaults) printFigures(faultName(fault), latencies[fault]);
  printFigures("every fault", all);
  return 0;
}

}  // namespace
}  // namespace numerology::testing

int main(int argc, char** argv) {
  const int rounds = argc == 2 ? std::atoi(argv[1]) : argc == 1 ? 1 : 0;
  if (rounds < 1) {
    std::cerr << "usage: quit_latency [ROUNDS]\n";
    return 2;
  }
  return numerology::testing::measure(rounds);
}
