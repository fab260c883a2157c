#include "console/terminal/key_decoder.h"

#include <algorithm>

namespace numerology {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kBackspace = 0x08;

bool isFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

void KeyDecoder::awaitReply(double until) { replyUntil_ = until; }

void KeyDecoder::feed(std::string_view bytes, double time) {
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    // An Esc held for the answer, and followed late by no "[": the key.
    if (state_ == State::Escape && value != '[' && time >= escapeTime_ + kEscTimeout) {
      push(Key::Kind::Escape);
      state_ = State::Ground;
    }
    if (value == kEscape) escapeTime_ = time;
    feedByte(value);
  }
}

std::optional<double> KeyDecoder::settleDeadline() const {
  // A UTF-8 character always comes whole, so only what began with Esc waits.
  if (state_ == State::Ground || state_ == State::Utf8) return std::nullopt;
  const double deadline = escapeTime_ + kEscTimeout;
  if (replyUntil_ && escapeTime_ < *replyUntil_) return std::max(deadline, *replyUntil_);
  return deadline;
}

void KeyDecoder::settle(double time) {
  const std::optional<double> deadline = settleDeadline();
  if (!deadline || time < *deadline) return;
  if (state_ == State::Escape) {
    push(Key::Kind::Escape);
    tailMayFollow_ = replyUntil_.has_value();
  }
  if (state_ == State::ReplyTail) push(Key::Kind::Character, '[');
  state_ = State::Ground;
  sequence_.clear();
}

std::optional<Key> KeyDecoder::takeKey() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<std::string> KeyDecoder::takeReport() {
  if (reports_.empty()) return std::nullopt;
  std::string report = std::move(reports_.front());
  reports_.pop_front();
  return report;
}

void KeyDecoder::feedByte(unsigned char byte) {
  switch (state_) {
    case State::Ground: return groundByte(byte);
    case State::Escape: return escapeByte(byte);
    case State::ControlSequence: return controlSequenceByte(byte);
    case State::SingleShift: return singleShiftByte(byte);
    case State::Utf8: return utf8Byte(byte);
    case State::ReplyTail: return replyTailByte(byte);
  }
}

void KeyDecoder::groundByte(unsigned char byte) {
  const bool tailMayFollow = tailMayFollow_;
  tailMayFollow_ = false;
  if (tailMayFollow && byte == '[') {
    state_ = State::ReplyTail;
  } else if (byte == kEscape) {
    state_ = State::Escape;
  } else if (byte == '\r' || byte == '\n') {
    push(Key::Kind::Enter);
  } else if (byte == kDelete || byte == kBackspace) {
    push(Key::Kind::Backspace);
  } else if (byte >= 0x20 && byte < kDelete) {
    push(Key::Kind::Character, byte);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    // The lead byte of a UTF-8 character; the line editor decides whether it counts.
    utf8Left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    codePoint_ = byte & (0x3FU >> utf8Left_);
    state_ = State::Utf8;
  }
  // Other control characters and stray bytes are no key.
}

void KeyDecoder::escapeByte(unsigned char byte) {
  if (byte == '[') {
    sequence_.clear();
    state_ = State::ControlSequence;
  } else if (byte == 'O') {
    state_ = State::SingleShift;
  } else if (byte == kEscape) {
    // The first Esc was the key; the second may begin a sequence.
    push(Key::Kind::Escape);
  } else {
    // Alt with a key: not one the program takes.
    state_ = State::Ground;
  }
}

void KeyDecoder::controlSequenceByte(unsigned char byte) {
  if (isFinalByte(byte)) {
    state_ = State::Ground;
    finishControlSequence(static_cast<char>(byte));
  } else if (byte >= 0x20 && byte < 0x40) {
    sequence_ += static_cast<char>(byte);
  } else {
    // Not a control sequence after all: it is dropped, and the byte read afresh.
    state_ = State::Ground;
    sequence_.clear();
    groundByte(byte);
  }
}

void KeyDecoder::replyTailByte(unsigned char byte) {
  if (byte == '?') {
    sequence_ = "?";
    state_ = State::ControlSequence;
    return;
  }
  // A "[" typed after all.
  state_ = State::Ground;
  push(Key::Kind::Character, '[');
  groundByte(byte);
}

void KeyDecoder::finishControlSequence(char final) {
  const bool plainKey = sequence_.empty() || sequence_.starts_with("1;");
  if (final == 'D' && plainKey) {
    // Left, alone or with Shift, Ctrl or Alt, as the window takes it.
    push(Key::Kind::Left);
  } else if (final == 'c' || final == 't') {
    // The device attributes end the answer.
    if (final == 'c' && sequence_.starts_with('?')) replyUntil_.reset();
    reports_.push_back(sequence_ + final);
  }
  sequence_.clear();
}

void KeyDecoder::singleShiftByte(unsigned char byte) {
  state_ = State::Ground;
  if (byte == 'D') push(Key::Kind::Left);
  if (byte == 'M') push(Key::Kind::Enter);
}

void KeyDecoder::utf8Byte(unsigned char byte) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::Ground;
    groundByte(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3FU);
  if (--utf8Left_ == 0) {
    state_ = State::Ground;
    push(Key::Kind::Character, codePoint_);
  }
}

}  // namespace numerology
