#include "benchmarks/screen_match.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace numerology::bench {
namespace {

constexpr std::uint32_t kBorder = 0x0000AA;

// A screen whose neighbouring pixels all differ, so that any shift shows.
Picture patternedScreen() {
  Picture screen{kScreenWidth, kScreenHeight, {}};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      screen.pixels.push_back((static_cast<std::uint32_t>(x) * 0x010307U + static_cast<std::uint32_t>(y) * 0x070301U) &
                              0xFFFFFFU);
    }
  }
  return screen;
}

std::uint32_t& pixelAt(Picture& picture, int x, int y) {
  return picture
      .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)];
}

// A window of the given size on the border colour, the screen drawn in it at
// the placement, each pixel a square of the scale's size.
Picture windowShowing(const Picture& screen, int width, int height, const Placement& placement) {
  Picture window{
      width, height,
      std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBorder)};
  for (int y = 0; y < kScreenHeight * placement.scale; ++y) {
    for (int x = 0; x < kScreenWidth * placement.scale; ++x) {
      const int windowX = placement.left + x;
      const int windowY = placement.top + y;
      if (windowX < 0 || windowY < 0 || windowX >= width || windowY >= height) continue;
      pixelAt(window, windowX, windowY) = screen.at(x / placement.scale, y / placement.scale);
    }
  }
  return window;
}

// A matcher for windows on a display as large as the largest window here.
ScreenMatcher matcherOf(const Picture& screen) { return {screen, 1920, 1440}; }

void invert(Picture& picture, int x, int y) { pixelAt(picture, x, y) ^= 0xFFFFFFU; }

TEST(ScreenMatchTest, TheScreenGoesAtTheLargestWholeScaleCentredOnTheBorder) {
  // window width, height → left, top, scale
  struct Case {
    int width;
    int height;
    Placement placement;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 1}},      {800, 600, {80, 60, 1}},    {1280, 960, {0, 0, 2}},  {1280, 1024, {0, 32, 2}},
      {1920, 1080, {320, 60, 2}}, {1279, 959, {319, 239, 1}}, {1920, 1440, {0, 0, 3}}, {600, 400, {-20, -40, 1}},
  };
  for (const Case& given : cases) {
    const Placement placement = placementIn(given.width, given.height);
    EXPECT_EQ(placement.left, given.placement.left) << given.width << 'x' << given.height;
    EXPECT_EQ(placement.top, given.placement.top) << given.width << 'x' << given.height;
    EXPECT_EQ(placement.scale, given.placement.scale) << given.width << 'x' << given.height;
  }
}

TEST(ScreenMatchTest, AWindowShowingTheScreenAtItsPlacementMatches) {
  const Picture screen = patternedScreen();
  for (const auto& [width, height] : {std::pair{640, 480}, {800, 600}, {1280, 1024}, {1920, 1440}}) {
    const Placement placement = placementIn(width, height);
    EXPECT_TRUE(matcherOf(screen).shownIn(windowShowing(screen, width, height, placement).rows()))
        << width << 'x' << height;
  }
}

TEST(ScreenMatchTest, TheBitsAboveTheColourDoNotCount) {
  const Picture screen = patternedScreen();
  Picture window = windowShowing(screen, 800, 600, placementIn(800, 600));
  for (std::uint32_t& pixel : window.pixels) pixel |= 0xFF000000U;
  EXPECT_TRUE(matcherOf(screen).shownIn(window.rows()));
}

// Rows as the server may send them: each padded beyond the window's width.
TEST(ScreenMatchTest, RowsPaddedBeyondTheWidthMatchAsTheyStand) {
  const Picture screen = patternedScreen();
  const Picture window = windowShowing(screen, 800, 600, placementIn(800, 600));
  constexpr int kPadding = 24;
  Picture padded{800 + kPadding, 600, {}};
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) padded.pixels.push_back(window.at(x, y));
    padded.pixels.insert(padded.pixels.end(), kPadding, 0xFFFFFFU);
  }
  const PixelRows rows{padded.pixels.data(), 800, 600, 800 + kPadding};
  EXPECT_TRUE(matcherOf(screen).shownIn(rows));
  const PixelRows unpadded{padded.pixels.data(), 800, 600, 800};
  EXPECT_FALSE(matcherOf(screen).shownIn(unpadded));
}

// The cursor's cell may show anything: at the name prompt it blinks.
TEST(ScreenMatchTest, OneCellMayDifferWhereverItIs) {
  const Picture screen = patternedScreen();
  const Placement placement = placementIn(1280, 1024);
  // cell's top-left screen pixel; the whole cell is changed
  for (const auto& [cellX, cellY] : {std::pair{0, 0}, {8 * 11, 16 * 11}, {640 - 8, 480 - 16}}) {
    Picture window = windowShowing(screen, 1280, 1024, placement);
    for (int y = 0; y < kCellHeight * 2; ++y) {
      for (int x = 0; x < kCellWidth * 2; ++x)
        invert(window, placement.left + cellX * 2 + x, placement.top + cellY * 2 + y);
    }
    EXPECT_TRUE(matcherOf(screen).shownIn(window.rows())) << cellX << ',' << cellY;
  }
}

TEST(ScreenMatchTest, DifferencesInTwoCellsDoNotMatchHoweverSmall) {
  const Picture screen = patternedScreen();
  const Placement placement = placementIn(1280, 1024);
  // Two window pixels (the screen starts at row 32), each one of the four of
  // its screen pixel's square: across a cell's edge sideways, across one
  // downwards, and far apart.
  struct Case {
    int firstX, firstY, secondX, secondY;
  };
  for (const Case& given : {Case{15, 100, 16, 100}, Case{100, 63, 100, 64}, Case{1, 32, 1279, 991}}) {
    Picture window = windowShowing(screen, 1280, 1024, placement);
    invert(window, given.firstX, given.firstY);
    invert(window, given.secondX, given.secondY);
    EXPECT_FALSE(matcherOf(screen).shownIn(window.rows()))
        << given.firstX << ',' << given.firstY << " and " << given.secondX << ',' << given.secondY;
  }
}

TEST(ScreenMatchTest, TheScreenElsewhereOrAtAnotherScaleDoesNotMatch) {
  const Picture screen = patternedScreen();
  const Placement placement = placementIn(1280, 1024);
  const Placement shifted{placement.left + 1, placement.top, placement.scale};
  EXPECT_FALSE(matcherOf(screen).shownIn(windowShowing(screen, 1280, 1024, shifted).rows()));
  const Placement smaller{320, 272, 1};
  EXPECT_FALSE(matcherOf(screen).shownIn(windowShowing(screen, 1280, 1024, smaller).rows()));
}

TEST(ScreenMatchTest, AWindowTooSmallForTheScreenNeverMatches) {
  const Picture screen = patternedScreen();
  EXPECT_FALSE(matcherOf(screen).shownIn(windowShowing(screen, 600, 400, placementIn(600, 400)).rows()));
  EXPECT_FALSE(matcherOf(screen).shownIn(windowShowing(screen, 640, 479, placementIn(640, 479)).rows()));
}

// No window on the display can be larger than the display.
TEST(ScreenMatchTest, AWindowLargerThanTheDisplayIsNotLookedAt) {
  const Picture screen = patternedScreen();
  const ScreenMatcher matcher(screen, 800, 600);
  EXPECT_TRUE(matcher.shownIn(windowShowing(screen, 800, 600, placementIn(800, 600)).rows()));
  EXPECT_FALSE(matcher.shownIn(windowShowing(screen, 1280, 960, placementIn(1280, 960)).rows()));
}

TEST(ScreenMatchTest, OnlyAPictureOfTheScreensSizeIsTakenAsTheScreen) {
  EXPECT_THROW(matcherOf(Picture{320, 240, std::vector<std::uint32_t>(std::size_t{320} * 240, 0)}),
               std::invalid_argument);
  EXPECT_THROW(matcherOf(Picture{640, 480, {}}), std::invalid_argument);
}

// One matcher follows a window whose size, and so scale, changes.
TEST(ScreenMatchTest, OneMatcherFollowsTheWindowFromScaleToScale) {
  const Picture screen = patternedScreen();
  const Picture other = windowShowing(patternedScreen(), 640, 480, {1, 0, 1});
  const ScreenMatcher matcher = matcherOf(screen);
  for (const auto& [width, height] : {std::pair{800, 600}, {1280, 1024}, {1920, 1440}, {800, 600}}) {
    EXPECT_TRUE(matcher.shownIn(windowShowing(screen, width, height, placementIn(width, height)).rows()))
        << width << 'x' << height;
    EXPECT_FALSE(matcher.shownIn(windowShowing(other, width, height, placementIn(width, height)).rows()))
        << width << 'x' << height;
  }
}

}  // namespace
}  // namespace numerology::bench
