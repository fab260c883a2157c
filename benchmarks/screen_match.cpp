/*
 * Decides whether a window's pixels show a given screen, tolerating differences confined to one
 * character cell. The ScreenMatcher constructor enlarges the screen once for each whole scale the
 * display has room for, and shownIn compares the window with the copy of the right scale. Both
 * take the scale from placementIn, so they agree on it.
 */
#include "benchmarks/screen_match.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace numerology::bench {

namespace {

// Leaves out the top byte, so pixels that differ only there count as equal.
constexpr std::uint32_t kColourBits = 0xFFFFFF;

struct Cell {
  int column;
  int row;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Must hold before the window's pixels are indexed. A window 600 wide still gets scale 1, so left
// is (600 - 640) / 2 = -20 and is refused; at 639 left rounds to 0 and the right edge test refuses
// it.
bool fits(const PixelRows& window, const Placement& placement) {
  return placement.left >= 0 && placement.top >= 0 && placement.scale >= 1 &&
         placement.left + kScreenWidth * placement.scale <= window.width &&
         placement.top + kScreenHeight * placement.scale <= window.height;
}

// The screen as the window shows it at the scale.
Picture scaled(const Picture& screen, int scale) {
  Picture picture{kScreenWidth * scale, kScreenHeight * scale, {}};
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // Repeats each pixel across, while y / scale repeats the rows: at scale 2, rows 0 and 1 both
      // come from row 0.
      picture.pixels.insert(picture.pixels.end(), static_cast<std::size_t>(scale), screen.at(x, y / scale));
    }
  }
  return picture;
}

// The whole row first, as one pass the compiler can vectorise: nearly every
// row of a window that shows the screen is the same.
bool sameColours(const std::uint32_t* seen, const std::uint32_t* wanted, std::size_t count) {
  std::uint32_t differing = 0;
  for (std::size_t x = 0; x < count; ++x) differing |= seen[x] ^ wanted[x];
  return (differing & kColourBits) == 0;
}

}  // namespace

Placement placementIn(int windowWidth, int windowHeight) {
  // The tighter direction decides: 1920x1080 gives min(3, 2) = 2, with margins of 320 and 60.
  const int scale = std::max(1, std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight));
  return {(windowWidth - kScreenWidth * scale) / 2, (windowHeight - kScreenHeight * scale) / 2, scale};
}

ScreenMatcher::ScreenMatcher(const Picture& screen, int displayWidth, int displayHeight) {
  if (screen.width != kScreenWidth || screen.height != kScreenHeight ||
      screen.pixels.size() != std::size_t{kScreenWidth} * std::size_t{kScreenHeight}) {
    throw std::invalid_argument("the screen's picture is not 640x480");
  }
  const int largest = placementIn(displayWidth, displayHeight).scale;
  for (int scale = 1; scale <= largest; ++scale) scaled_.push_back(scaled(screen, scale));
}

bool ScreenMatcher::shownIn(const PixelRows& window) const {
  const Placement placement = placementIn(window.width, window.height);
  // A window with room for a larger scale than the display had has no prepared copy and does not
  // match.
  if (!fits(window, placement) || placement.scale > static_cast<int>(scaled_.size())) return false;
  const Picture& screen = scaled_[static_cast<std::size_t>(placement.scale - 1)];
  const auto width = static_cast<std::size_t>(screen.width);
  std::optional<Cell> differing;
  for (int y = 0; y < screen.height; ++y) {
    const std::uint32_t* seen = &window.first[static_cast<std::size_t>(placement.top + y) * window.stride +
                                              static_cast<std::size_t>(placement.left)];
    const std::uint32_t* wanted = &screen.pixels[static_cast<std::size_t>(y) * width];
    if (sameColours(seen, wanted, width)) continue;
    for (std::size_t x = 0; x < width; ++x) {
      if (((seen[x] ^ wanted[x]) & kColourBits) == 0) continue;
      // Dividing by the scale first turns enlarged pixels back into screen pixels, then into a
      // cell.
      const Cell cell{static_cast<int>(x) / placement.scale / kCellWidth, y / placement.scale / kCellHeight};
      // Further differences in the same cell pass; the first one in another cell settles the
      // answer.
      if (differing && *differing != cell) return false;
      differing = cell;
    }
  }
  return true;
}

}  // namespace numerology::bench
