/*
 * Compares a captured window with the picture the screen and cursor should give, and puts the
 * result into words. The expected colours are worked out once at screen size; each window pixel is
 * then mapped back to its screen pixel, or to the border, and compared. Differences are counted,
 * but just the first is described, which keeps a failure message short.
 */
#include "tests/e2e/window_picture.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace numerology::testing {

namespace {

// The cursor is an underline over the two lowest pixel lines of its cell.
bool underCursor(const InputCursor& cursor, int x, int y) {
  // Cursor columns and rows count from 1 while the divisions count cells from 0, hence the - 1.
  return cursor.visible && x / kCellWidth == cursor.column - 1 && y / kCellHeight == cursor.row - 1 &&
         y % kCellHeight >= kCellHeight - 2;
}

// The colour of each screen pixel as the window must show it, row by row;
// worked out once, as each stands for scale x scale pixels of the window.
std::vector<Rgb> shownColours(const Screen& screen, const InputCursor& cursor) {
  std::vector<Rgb> colours;
  colours.reserve(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      colours.push_back(underCursor(cursor, x, y) ? screen.rgb(cursor.colour) : screen.rgb(screen.pixel(x, y)));
    }
  }
  return colours;
}

std::string describe(Rgb colour) {
  std::ostringstream text;
  text << '(' << int{colour.red} << ',' << int{colour.green} << ',' << int{colour.blue} << ')';
  return text.str();
}

}  // namespace

std::string windowPictureDifference(const WindowImage& image, const Screen& screen, const InputCursor& cursor) {
  // Integer division rounds down and the tighter direction decides: a window 2.9 screens wide and
  // 2.1 high gets scale 2, and one smaller than the screen either way gets 0.
  const int scale = std::min(image.width / kScreenWidth, image.height / kScreenHeight);
  if (scale < 1) {
    return "the window is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
           ", smaller than the screen";
  }
  // An odd leftover puts the extra pixel on the right or bottom: 5 spare columns leave 2 on the
  // left and 3 on the right.
  const int left = (image.width - kScreenWidth * scale) / 2;
  const int top = (image.height - kScreenHeight * scale) / 2;
  const std::vector<Rgb> colours = shownColours(screen, cursor);
  const Rgb border = screen.borderRgb();

  long differing = 0;
  std::string first;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb shown = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                     static_cast<std::size_t>(x)];
      const int screenX = (x - left) / scale;
      const int screenY = (y - top) / scale;
      // The tests against left and top are needed because division rounds towards zero: with left
      // 10 and scale 2, x = 9 gives screenX 0, though it is border.
      const bool inPicture = x >= left && y >= top && screenX < kScreenWidth && screenY < kScreenHeight;
      // The colour is looked up just for pixels inside the picture, as other coordinates could
      // fall outside the vector.
      const Rgb expected =
          inPicture ? colours[static_cast<std::size_t>(screenY) * kScreenWidth + static_cast<std::size_t>(screenX)]
                    : border;
      if (shown == expected) continue;
      if (differing++ == 0) {
        std::ostringstream where;
        where << "window pixel (" << x << ',' << y << ") shows " << describe(shown) << " where "
              << (inPicture ? "screen pixel (" + std::to_string(screenX) + "," + std::to_string(screenY) + ")"
                            : std::string("the border"))
              << " is " << describe(expected);
        first = where.str();
      }
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ at scale " + std::to_string(scale) + "; the first: " + first;
}

}  // namespace numerology::testing
