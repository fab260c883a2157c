#pragma once

namespace numerology {

// A key as the program takes it: a character typed, or one of the few keys
// that edit a line. Every backend turns its keyboard into these.
struct Key {
  enum class Kind { Character, Enter, Backspace, Left, Escape };
  Kind kind = Kind::Character;
  char32_t character = 0;  // for Kind::Character: the Unicode code point typed

  friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace numerology
