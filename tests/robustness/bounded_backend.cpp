/*
 * Passes screen showings and waits on to the headless backend, and ends a run that shows no sign
 * of stopping by throwing RunAway.
 */
#include "tests/robustness/bounded_backend.h"

#include <algorithm>
#include <string>

namespace numerology::testing {

void BoundedBackend::present(const Screen& screen, const InputCursor& cursor) {
  HeadlessBackend::present(screen, cursor);
  mostWaiting_ = std::max(mostWaiting_, player_.waitingCount());
  if (presentCount() > kPresentLimit) throw RunAway("the screen was shown over 2,000,000 times");
}

void BoundedBackend::waitUntil(double deadline) {
  // Tested before the clock moves; a deadline of exactly 21,600 s still passes.
  if (deadline > kSimulatedTimeLimit) {
    throw RunAway("the simulated clock would pass " + std::to_string(kSimulatedTimeLimit) + " s, to " +
                  std::to_string(deadline) + " s");
  }
  HeadlessBackend::waitUntil(deadline);
}

}  // namespace numerology::testing
