#include "console/terminal/braille.h"

#include <cstddef>

namespace numerology {

namespace {

constexpr char32_t kBrailleBlank = 0x2800;
constexpr int kBlockSize = 4;

// The bit of each dot in the Unicode braille block, by dot column and row:
// dots 1-3 and 7 run down the left, 4-6 and 8 down the right.
constexpr std::array<std::array<unsigned, 4>, 2> kDotBits{{
    {0x01, 0x02, 0x04, 0x40},
    {0x08, 0x10, 0x20, 0x80},
}};

}  // namespace

DrawnColours drawnColours(const Screen& screen) {
  DrawnColours drawn{};
  for (int index = 0; index < kPaletteSize; ++index) {
    drawn[static_cast<std::size_t>(index)] = !(screen.rgb(index) == screen.rgb(0));
  }
  return drawn;
}

BrailleCell brailleCell(const CellPixels& pixels, const DrawnColours& drawn) {
  unsigned dots = 0;
  std::array<int, kPaletteSize> counts{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const std::uint8_t colour = pixels[static_cast<std::size_t>(y) * kCellWidth + static_cast<std::size_t>(x)];
      if (!drawn[colour]) continue;
      ++counts[colour];
      dots |= kDotBits[static_cast<std::size_t>(x / kBlockSize)][static_cast<std::size_t>(y / kBlockSize)];
    }
  }
  BrailleCell cell;
  if (dots == 0) return cell;
  cell.character = kBrailleBlank + dots;
  // On a tie the lower palette entry wins, so that the choice is stable.
  for (int colour = 0; colour < kPaletteSize; ++colour) {
    if (counts[static_cast<std::size_t>(colour)] == 0) continue;
    if (cell.colour < 0 || counts[static_cast<std::size_t>(colour)] > counts[static_cast<std::size_t>(cell.colour)]) {
      cell.colour = colour;
    }
  }
  return cell;
}

}  // namespace numerology
