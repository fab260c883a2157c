#pragma once

// Whether a window shows the calculator's screen: the pure part of the
// figures' timers, which read the window's pixels through Xlib.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/screen/screen.h"

namespace numerology::bench {

using numerology::kCellHeight;
using numerology::kCellWidth;
using numerology::kScreenHeight;
using numerology::kScreenWidth;

// Pixels as 0xRRGGBB, row by row from the top, each row `stride` pixels on
// from the one before; bits above the 24 are ignored. Does not own them.
struct PixelRows {
  const std::uint32_t* first = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;

  std::uint32_t at(int x, int y) const {
    return first[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
  }
};

// Pixels as PixelRows has them, rows without gaps, owned.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  PixelRows rows() const { return {pixels.data(), width, height, static_cast<std::size_t>(width)}; }
  std::uint32_t at(int x, int y) const { return rows().at(x, y); }
};

// Where the window shows the screen: at the largest whole scale that fits
// (at least 1), centred on the border.
struct Placement {
  int left = 0;
  int top = 0;
  int scale = 1;
};

Placement placementIn(int windowWidth, int windowHeight);

// Tells whether a window's pixels show one screen picture: where
// placementIn puts it, each screen pixel a square of the scale's size, but
// for one text cell at most, the blinking cursor's, wherever it stands. The
// border around the screen is not looked at.
class ScreenMatcher {
 public:
  // Ready for windows up to the display's size, so that no look at a window
  // pays for scaling the picture. Throws std::invalid_argument unless the
  // picture is of the screen's size.
  ScreenMatcher(const Picture& screen, int displayWidth, int displayHeight);

  bool shownIn(const PixelRows& window) const;

 private:
  // The screen as a window shows it at each scale from 1, which a window
  // then matches row by row, each in one pass.
  std::vector<Picture> scaled_;
};

}  // namespace numerology::bench
