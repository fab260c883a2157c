#pragma once

#include <string>

#include "console/input/key.h"

namespace numerology {

// Turns keys into one line of input: characters 32-126 are appended (at most
// 255), Backspace and Left remove the last one, Esc removes all, Enter ends the
// line; every other key is ignored. A removal that finds nothing to remove,
// and a character past the 255th, are Ignored too: the echo has nothing to do.
class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;
  // Only printable ASCII can be typed; Cyrillic letters and control
  // characters are ignored like any other key.
  static constexpr char32_t kFirstTypable = 32;
  static constexpr char32_t kLastTypable = 126;
  static constexpr bool isTypable(char32_t character) {
    return character >= kFirstTypable && character <= kLastTypable;
  }

  enum class Effect { Ignored, Appended, RemovedLast, RemovedAll, Finished };

  Effect apply(const Key& key);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace numerology
