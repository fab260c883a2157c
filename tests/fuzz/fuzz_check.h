#pragma once

#include <cstdio>
#include <cstdlib>

namespace numerology::fuzzing {

// A broken property ends the run as a crash, so that libFuzzer keeps the input
// that broke it and names the property in its report.
inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace numerology::fuzzing
