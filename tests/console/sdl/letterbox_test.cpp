#include "console/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/screen/screen.h"

namespace numerology::testing {
namespace {

TEST(Letterbox, ThePictureStandsCentredAtTheLargestWholeScaleThatFits) {
  // window width and height, where the picture stands: left, top, width, height
  struct Case {
    int windowWidth, windowHeight;
    int left, top, width, height;
  };
  const std::vector<Case> cases = {
      {640, 480, 0, 0, 640, 480},
      {1000, 700, 180, 110, 640, 480},
      {1279, 959, 319, 239, 640, 480},
      {1280, 960, 0, 0, 1280, 960},
      {1920, 1080, 320, 60, 1280, 960},
      {1280, 1024, 0, 32, 1280, 960},
      {3840, 2160, 640, 120, 2560, 1920},
      {641, 481, 0, 0, 640, 480},
      {2000, 500, 680, 10, 640, 480},
      // Smaller than the picture, as a full screen of a small display can be:
      // the picture's middle shows.
      {400, 300, -120, -90, 640, 480},
  };
  for (const Case& c : cases) {
    const SDL_Rect area = pictureArea(c.windowWidth, c.windowHeight);
    EXPECT_EQ(area.x, c.left) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(area.y, c.top) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(area.w, c.width) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(area.h, c.height) << c.windowWidth << "x" << c.windowHeight;
  }
}

// Over a spread of window sizes: the picture fits, the border is as wide on
// the right as on the left and as high below as above (an odd pixel left over
// goes right or below), and the next scale up would not fit.
TEST(Letterbox, TheBorderIsEvenOnEitherSideForEveryWindowSize) {
  for (int windowWidth = kScreenWidth; windowWidth <= 4000; windowWidth += 37) {
    for (int windowHeight = kScreenHeight; windowHeight <= 2500; windowHeight += 29) {
      const SDL_Rect area = pictureArea(windowWidth, windowHeight);
      ASSERT_TRUE(area.x >= 0 && area.y >= 0) << windowWidth << "x" << windowHeight;
      const int right = windowWidth - area.x - area.w;
      const int below = windowHeight - area.y - area.h;
      ASSERT_TRUE(right - area.x == 0 || right - area.x == 1) << windowWidth << "x" << windowHeight;
      ASSERT_TRUE(below - area.y == 0 || below - area.y == 1) << windowWidth << "x" << windowHeight;
      ASSERT_EQ(area.w * kScreenHeight, area.h * kScreenWidth) << windowWidth << "x" << windowHeight;
      const int scale = area.w / kScreenWidth;
      ASSERT_EQ(area.w, scale * kScreenWidth) << windowWidth << "x" << windowHeight;
      ASSERT_TRUE((scale + 1) * kScreenWidth > windowWidth || (scale + 1) * kScreenHeight > windowHeight)
          << windowWidth << "x" << windowHeight << " would take scale " << scale + 1;
    }
  }
}

}  // namespace
}  // namespace numerology::testing
