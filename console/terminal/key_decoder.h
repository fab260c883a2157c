#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.h"

namespace numerology {

// Turns the bytes that a terminal in raw mode sends into keys. Esc is both a
// key and the start of the sequences that other keys send, so an Esc stands
// for the key only when nothing has followed it within kEscTimeout.
//
// While the terminal's answer to the start-up questions is awaited, a slow
// line may split it anywhere: an Esc then waits for the byte after it, until
// the answer's end (device attributes) has come or the wait's time is up.
// "[" goes on as the answer; anything else makes it the key. Should the Esc
// have been taken as the key before the rest came, the rest of the answer
// ("[?...c") is dropped rather than typed.
class KeyDecoder {
 public:
  static constexpr double kEscTimeout = 0.05;

  // The terminal was asked questions; their answer may come until the time given.
  void awaitReply(double until);
  // Bytes that arrived at the time given, in seconds.
  void feed(std::string_view bytes, double time);
  // By this time a lone Esc becomes the key; nothing when none waits.
  std::optional<double> settleDeadline() const;
  // The time has come: a lone Esc is the key, and an unfinished sequence is dropped.
  void settle(double time);

  std::optional<Key> takeKey();
  // The terminal's answers to questions asked of it (control sequences that
  // are no key), one complete sequence each without its leading Esc [.
  std::optional<std::string> takeReport();

 private:
  // ReplyTail: a "[" after an Esc already taken as the key, while the answer
  // has not come: the answer's rest, when "?" follows.
  enum class State { Ground, Escape, ControlSequence, SingleShift, Utf8, ReplyTail };

  void feedByte(unsigned char byte);
  void replyTailByte(unsigned char byte);
  void groundByte(unsigned char byte);
  void escapeByte(unsigned char byte);
  void controlSequenceByte(unsigned char byte);
  void singleShiftByte(unsigned char byte);
  void utf8Byte(unsigned char byte);
  void finishControlSequence(char final);
  void push(Key::Kind kind, char32_t character = 0) { keys_.push_back(Key{kind, character}); }

  State state_ = State::Ground;
  double escapeTime_ = 0;
  // Until when an Esc waits for the byte after it: set while the answer has not come.
  std::optional<double> replyUntil_;
  // An Esc was taken as the key while the answer had not come: the next bytes may be its rest.
  bool tailMayFollow_ = false;
  std::string sequence_;
  char32_t codePoint_ = 0;
  int utf8Left_ = 0;
  std::deque<Key> keys_;
  std::deque<std::string> reports_;
};

}  // namespace numerology
