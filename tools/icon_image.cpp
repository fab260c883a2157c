/*
 * Shrinks the graph's frame to an icon by picking one palette index for each block of screen
 * pixels. iconImage walks the icon's content rows, spanOf turns each icon coordinate into a range
 * of frame pixels, and blockColour chooses the index for the two ranges together.
 */
#include "tools/icon_image.h"

#include <algorithm>
#include <array>

#include "console/colours.h"
#include "phases/graph_frame.h"

namespace numerology {

namespace {

constexpr int kFrameWidth = kGraphRight - kGraphLeft + 1;
constexpr int kFrameHeight = kGraphBottom - kGraphTop + 1;

constexpr std::uint8_t kTransparent = kPaletteSize;

// The screen pixels from start up to end (not included) that one icon pixel
// covers along an axis of the frame: at least one.
struct Span {
  int start;
  int end;
};

// Neighbouring spans share their boundary, so shrinking leaves no gaps: 10 frame pixels over 4
// icon pixels give 0-2, 2-5, 5-7 and 7-10.
Span spanOf(int iconPixel, int iconLength, int frameLength) {
  const int start = iconPixel * frameLength / iconLength;
  const int end = (iconPixel + 1) * frameLength / iconLength;
  return {start, std::max(end, start + 1)};
}

std::uint8_t blockColour(const Screen& graph, Span across, Span down) {
  std::array<int, kPaletteSize> counts{};
  for (int y = down.start; y < down.end; ++y) {
    for (int x = across.start; x < across.end; ++x) ++counts[graph.pixel(kGraphLeft + x, kGraphTop + y)];
  }
  // One segment pixel outweighs the whole block; a tie between the two colours goes to kLightRed.
  if (counts[kBlue] + counts[kLightRed] > 0) return counts[kBlue] > counts[kLightRed] ? kBlue : kLightRed;
  return static_cast<std::uint8_t>(std::ranges::max_element(counts) - counts.begin());
}

}  // namespace

IndexedImage iconImage(const Screen& graph, int size) {
  IndexedImage icon = screenImage(graph);
  icon.width = size;
  icon.height = size;
  // This entry must land at index kTransparent, so the palette before it has to hold exactly
  // kPaletteSize colours.
  icon.palette.push_back({0, 0, 0, 0});
  icon.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), kTransparent);
  // Adding half the divisor rounds to the nearest row.
  const int contentHeight = std::max(1, (size * kFrameHeight + kFrameWidth / 2) / kFrameWidth);
  const int top = (size - contentHeight) / 2;
  for (int y = 0; y < contentHeight; ++y) {
    for (int x = 0; x < size; ++x) {
      icon.pixels[icon.offset(x, top + y)] =
          blockColour(graph, spanOf(x, size, kFrameWidth), spanOf(y, contentHeight, kFrameHeight));
    }
  }
  return icon;
}

}  // namespace numerology
