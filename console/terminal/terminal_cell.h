#pragma once

#include "console/screen/screen.h"

namespace numerology {

// The screen's pictures are 30 rows of 8x16 cells: the 25 rows of the text
// grid and, below them, the five rows of pixel lines 400-479.
constexpr int kPictureRows = kScreenHeight / kCellHeight;

// One character cell of the terminal as it should look: a character in its
// ink on its paper.
struct TerminalCell {
  char32_t character = U' ';
  Rgb ink{};
  Rgb paper{};

  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

}  // namespace numerology
