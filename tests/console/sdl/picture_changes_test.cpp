#include "console/sdl/picture_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numerology::testing {
namespace {

std::string describe(const SDL_Rect& rect) {
  return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.w) + "x" +
         std::to_string(rect.h);
}

std::vector<std::string> describe(std::span<const SDL_Rect> rects) {
  std::vector<std::string> described;
  for (const SDL_Rect& rect : rects) described.push_back(describe(rect));
  return described;
}

// A screen taken once and drawn, then the pixels set, then taken again.
struct Case {
  const char* name;
  std::vector<std::array<int, 2>> pixels;  // x, y of the pixels that change
  std::vector<std::string> rects;          // x,y wxh of the rectangles to draw, in screen pixels
};

TEST(PictureChanges, CoverEveryChangedCellAndLittleElse) {
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"the first pixel", {{0, 0}}, {"0,0 8x16"}},
      {"a glyph's pixel of row 12, column 7", {{50, 180}}, {"48,176 8x16"}},
      {"the last pixel", {{639, 479}}, {"632,464 8x16"}},
      {"two cells of a band and the gap between them", {{8, 16}, {100, 31}}, {"8,16 96x16"}},
      {"a column of cells", {{20, 0}, {21, 17}, {22, 40}}, {"16,0 8x48"}},
      {"bands apart", {{0, 0}, {0, 100}}, {"0,0 8x16", "0,96 8x16"}},
      {"bands one below the other with different spans", {{0, 15}, {9, 16}}, {"0,0 8x16", "8,16 8x16"}},
      {"the first and the last band below the text rows", {{320, 400}, {330, 479}}, {"320,400 8x16", "328,464 8x16"}},
      {"every band below the text rows, the same span",
       {{320, 400}, {327, 416}, {323, 432}, {321, 448}, {320, 479}},
       {"320,400 8x80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureChanges changes;
    Screen screen;
    screen.drawFilledBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 15);
    ASSERT_TRUE(changes.take(screen));
    changes.forget();
    for (const auto& [x, y] : c.pixels) screen.setPixel(x, y, 4);

    EXPECT_EQ(changes.take(screen), !c.pixels.empty());
    EXPECT_EQ(describe(changes.changedRects()), c.rects);
    EXPECT_EQ(changes.screen(), &screen);
  }
}

// A screen not taken before may show anything: all of it is to be drawn,
// however little its pixels differ from those of the screen before.
TEST(PictureChanges, AScreenNotTakenBeforeIsOneRectangle) {
  PictureChanges changes;
  EXPECT_EQ(changes.screen(), nullptr);
  const Screen first;
  EXPECT_TRUE(changes.take(first));
  EXPECT_EQ(describe(changes.changedRects()), std::vector<std::string>{"0,0 640x480"});
  changes.forget();
  const Screen second;
  EXPECT_TRUE(changes.take(second));
  EXPECT_EQ(describe(changes.changedRects()), std::vector<std::string>{"0,0 640x480"});
  EXPECT_EQ(changes.screen(), &second);
}

// A screen taken before may be given another's picture whole, whose own
// notes say nothing of this one: here the other has changed less often, and
// the letters it does not have must go too. The screen says it has changed
// throughout, and the window draws it whole.
TEST(PictureChanges, AScreenAssignedOverIsOneRectangle) {
  PictureChanges changes;
  Screen screen;
  for (int column = 1; column <= 10; ++column) screen.drawCharacter(1, column, U'A', 15);
  changes.take(screen);
  changes.forget();
  Screen other;
  other.setPixel(100, 100, 4);
  screen = other;
  screen.markAllChanged();
  EXPECT_TRUE(changes.take(screen));
  EXPECT_EQ(describe(changes.changedRects()), std::vector<std::string>{"0,0 640x480"});
}

// Pictures taken but not yet drawn add up; once drawn they are forgotten,
// and a picture changed back is a change too.
TEST(PictureChanges, ChangesAddUpUntilDrawn) {
  PictureChanges changes;
  Screen screen;
  changes.take(screen);
  changes.forget();
  screen.setPixel(0, 0, 4);
  changes.take(screen);
  screen.setPixel(80, 3, 4);
  changes.take(screen);
  EXPECT_EQ(describe(changes.changedRects()), std::vector<std::string>{"0,0 88x16"});

  changes.forget();
  EXPECT_TRUE(changes.changedRects().empty());
  EXPECT_FALSE(changes.take(screen));
  screen.setPixel(80, 3, 0);
  EXPECT_TRUE(changes.take(screen));
  EXPECT_EQ(describe(changes.changedRects()), std::vector<std::string>{"80,0 8x16"});
}

}  // namespace
}  // namespace numerology::testing
