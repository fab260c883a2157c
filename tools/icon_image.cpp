#include "tools/icon_image.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// The frame scaled to the width, centred on a square of the background.
IndexedImage framedIcon(const Screen& graph, int size, int width, std::uint8_t background) {
  IndexedImage icon = screenImage(graph);
  icon.width = size;
  icon.height = size;
  icon.palette.push_back({0, 0, 0, 0});
  icon.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), background);
  const int height = std::max(1, (width * kFrameHeight + kFrameWidth / 2) / kFrameWidth);
  const int left = (size - width) / 2;
  const int top = (size - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      icon.pixels[icon.offset(left + x, top + y)] =
          blockColour(graph, spanOf(x, width, kFrameWidth), spanOf(y, height, kFrameHeight));
    }
  }
  return icon;
}

}  // namespace

IndexedImage iconImage(const Screen& graph, int size) { return framedIcon(graph, size, size, kTransparent); }

IndexedImage maskableIconImage(const Screen& graph, int size) {
  // The widest frame whose corners stay inside the safe circle.
  const double diagonal = std::hypot(double{kFrameWidth}, double{kFrameHeight});
  const auto width = static_cast<int>(0.8 * size * kFrameWidth / diagonal);
  return framedIcon(graph, size, width, kWhite);
}

}  // namespace numerology
