#pragma once

#include <deque>
#include <string_view>

#include "console/backend.h"

namespace numerology {

// A scripted run ran out of keys while the program waited for one.
struct KeysExhausted {};

// A backend without window, keyboard or sound device, for tests and pictures.
// Keys come from a script, and the clock is simulated: a wait moves it straight
// to its deadline, so a whole run, pauses and music included, takes no real time.
class HeadlessBackend : public Backend {
 public:
  // Characters of a UTF-8 text, one key each.
  void type(std::string_view utf8);
  void press(Key::Kind kind);
  // The text, then Enter.
  void typeLine(std::string_view utf8);
  // Keys scripted from now on arrive no earlier than this simulated time.
  void typeFrom(double seconds) { typingTime_ = seconds; }

  std::size_t keysLeft() const { return keys_.size(); }
  int presentCount() const { return presentCount_; }
  const InputCursor& lastCursor() const { return lastCursor_; }

  void present(const Screen& screen, const InputCursor& cursor) override;
  std::optional<Key> nextKey(double deadline) override;
  void waitUntil(double deadline) override;
  double now() const override { return now_; }

 private:
  struct ScriptedKey {
    Key key;
    double arrival;
  };

  std::deque<ScriptedKey> keys_;
  double typingTime_ = 0;
  double now_ = 0;
  int presentCount_ = 0;
  InputCursor lastCursor_;
};

}  // namespace numerology
