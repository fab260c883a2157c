#pragma once

#include "console/screen/screen.h"

namespace numerology {

// The screen's pictures are 30 rows of 8x16 cells: the 25 rows of the text
// grid and, below them, the five rows of pixel lines 400-479.
constexpr int kPictureRows = kScreenHeight / kCellHeight;

// One character cell of the terminal as it should look: a character in its
// ink on its paper; or, on a terminal told to show no colours, in its default
// colours and, where colour would have marked the text, bold.
struct TerminalCell {
  char32_t character = U' ';
  Rgb ink{};
  Rgb paper{};
  bool bold = false;

  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

}  // namespace numerology
