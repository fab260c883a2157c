/*
 * Looks for the watched text on each presented screen and keeps the time of its first sighting,
 * until watchFor sets a new text and clears that time.
 */
#include "tests/phases/watching_backend.h"

#include "tests/support/screen_reader.h"

namespace numerology::testing {

void WatchingBackend::watchFor(std::string_view utf8) {
  watched_ = asDrawn(utf8);
  firstSeenAt_.reset();
}

void WatchingBackend::present(const Screen& screen, const InputCursor& cursor) {
  HeadlessBackend::present(screen, cursor);
  // Later pictures that still show the text must not move the noted time.
  if (watched_.empty() || firstSeenAt_) return;
  for (int row = 1; row <= kTextRows; ++row) {
    if (readRow(screen, row).find(watched_) != std::string::npos) {
      firstSeenAt_ = now();
      return;
    }
  }
}

}  // namespace numerology::testing
