#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/headless/headless_backend.h"

namespace numerology::testing {

// The headless backend that also notes the simulated time at which a watched
// text first shows on a presented screen, so that a test can tell a pause
// before a line from a pause after it.
class WatchingBackend : public HeadlessBackend {
 public:
  void watchFor(std::string_view utf8);
  std::optional<double> firstSeenAt() const { return firstSeenAt_; }

  void present(const Screen& screen, const InputCursor& cursor) override;

 private:
  std::string watched_;
  std::optional<double> firstSeenAt_;
};

}  // namespace numerology::testing
