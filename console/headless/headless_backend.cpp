/*
 * Scripted keys queue with their arrival times, and waiting just moves the simulated clock
 * forward.
 */
#include "console/headless/headless_backend.h"

#include <algorithm>

#include "console/screen/utf8.h"

namespace numerology {

void HeadlessBackend::type(std::string_view utf8) {
  for (const char32_t character : decodeUtf8(utf8)) {
    keys_.push_back({Key{Key::Kind::Character, character}, typingTime_});
  }
}

void HeadlessBackend::press(Key::Kind kind) { keys_.push_back({Key{kind, 0}, typingTime_}); }

void HeadlessBackend::typeLine(std::string_view utf8) {
  type(utf8);
  press(Key::Kind::Enter);
}

void HeadlessBackend::present(const Screen&, const InputCursor& cursor) {
  ++presentCount_;
  lastCursor_ = cursor;
}

std::optional<Key> HeadlessBackend::nextKey(double deadline) {
  // Throwing here ends an input loop that would otherwise wait forever.
  if (keys_.empty()) throw KeysExhausted{};
  const ScriptedKey next = keys_.front();
  // A key due at 5 with a deadline of 3 stays queued while the clock moves to 3.
  if (next.arrival > deadline) {
    waitUntil(deadline);
    return std::nullopt;
  }
  waitUntil(next.arrival);
  keys_.pop_front();
  return next.key;
}

// A deadline already past leaves the clock unchanged.
void HeadlessBackend::waitUntil(double deadline) { now_ = std::max(now_, deadline); }

}  // namespace numerology
