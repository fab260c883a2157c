/*
 * These tests draw on a Screen and read it back in three ways: as pixels, as text cells, and as
 * notes of which cells changed. Helpers turn each view into a set, so a test compares everything
 * found with everything expected, and a stray pixel or cell fails it just as a missing one does.
 * Lines, boxes, scrolling, palette and characters come first, then the record of what each text
 * cell holds. The last group checks the change notes against a pixel-by-pixel comparison, and
 * checks how copying and equality treat them.
 */
#include "console/screen/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace numerology {
namespace {

using Points = std::set<std::pair<int, int>>;

// Looks at the whole screen, so comparing the result with an expected set also proves that no
// other pixel has this colour. The colour is compared as stored, from 0 to 15: after drawing with
// 255 a test has to ask for 15.
Points pixelsOfColour(const Screen& screen, int colour) {
  Points points;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.pixel(x, y) == colour) points.insert({x, y});
    }
  }
  return points;
}

// The pattern is read from its highest bit and repeats every 16 pixels. 0xC0C0 is
// 1100000011000000, so pixels 0, 1, 8 and 9 of each 16 are drawn, which gives the step of 8 in the
// loop.
TEST(DrawLine, SparseDashesAlongAHorizontalLine) {
  Screen screen;
  screen.drawLine(50, 280, 550, 280, 10, 0xC0C0);
  Points expected;
  for (int x = 50; x <= 550; x += 8) {
    expected.insert({x, 280});
    expected.insert({x + 1, 280});
  }
  EXPECT_EQ(pixelsOfColour(screen, 10), expected);
  // The last dash of the line's end: its two pixels, then a zero bit.
  EXPECT_EQ(screen.pixel(546, 280), 10);
  EXPECT_EQ(screen.pixel(547, 280), 10);
  // Pixel 548 is 498 steps from the start; 498 mod 16 is 2, the first zero bit after a dash.
  EXPECT_EQ(screen.pixel(548, 280), 0);
}

// The call names the lower end first, yet the dashes count from y = 40. Counted from 310, they
// would fall on 310 and 309, then 294 and 293, and the expected set would not match.
TEST(DrawLine, VerticalLineStartsAtItsSecondPoint) {
  Screen screen;
  screen.drawLine(75, 310, 75, 40, 10, 0xC000);
  Points expected;
  // 0xC000 has two set bits in 16, hence the step. The last dash starts at 40 + 16 * 16 = 296, and
  // the next would start at 312, past the end at 310.
  for (int y = 40; y <= 310; y += 16) {
    expected.insert({75, y});
    expected.insert({75, y + 1});
  }
  EXPECT_EQ(pixelsOfColour(screen, 10), expected);
  // The last dash stands just above the first point, and none beyond it.
  EXPECT_EQ(screen.pixel(75, 296), 10);
  EXPECT_EQ(screen.pixel(75, 297), 10);
  EXPECT_EQ(screen.pixel(75, 312), 0);
}

TEST(DrawLine, StartsAtTheLeftPointWhateverTheOrder) {
  // The pattern's first bit governs the start pixel: only it is set.
  for (const auto& [from, to] :
       std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>{{{10, 10}, {20, 15}}, {{20, 15}, {10, 10}}}) {
    Screen screen;
    // The line is 11 pixels long, fewer than the 16 bits of the pattern, so the single set bit is
    // used once and exactly one pixel is expected.
    screen.drawLine(from.first, from.second, to.first, to.second, 4, 0x8000);
    EXPECT_EQ(pixelsOfColour(screen, 4), (Points{{10, 10}})) << from.first << "," << from.second;
  }
}

// These cases fix how a tie is rounded. From (0, 0) to (4, 2) the exact y at x = 1 is 0.5 and the
// pixel goes to y = 1; at x = 3 it is 1.5 and goes to y = 2. The steep line to (2, 4) does the
// same with the axes swapped. A line of one point still draws that point.
TEST(DrawLine, SolidLinesFollowTheErrorTerm) {
  // columns: the two points, every pixel of the solid line
  struct Case {
    int x1, y1, x2, y2;
    Points pixels;
  };
  const std::vector<Case> cases = {
      {5, 5, 5, 5, {{5, 5}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {0, 4, 4, 0, {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}},
      {3, 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
  };
  for (const Case& c : cases) {
    Screen screen;
    // With no pattern argument the line is solid.
    screen.drawLine(c.x1, c.y1, c.x2, c.y2, 12);
    EXPECT_EQ(pixelsOfColour(screen, 12), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(DrawLine, SteepSegmentHasOnePixelPerStepOfItsMajorAxis) {
  Screen screen;
  screen.drawLine(100, 310, 150, 40, 12);
  const Points drawn = pixelsOfColour(screen, 12);
  // The y axis is the longer one, 310 - 40 = 270 steps against 50 in x. Both ends are drawn, which
  // makes 271 pixels.
  EXPECT_EQ(drawn.size(), 271U);
  EXPECT_TRUE(drawn.contains({100, 310}) && drawn.contains({150, 40}));
}

TEST(DrawLine, LeavesPixelsUnderZeroBitsAndClipsTheScreenEdge) {
  Screen screen;
  // Lays colour 3 under the line, so that a zero bit leaving the pixel alone can be told from one
  // painting it 0.
  screen.drawFilledBox(0, 0, 639, 0, 3);
  // 0xAAAA starts with a set bit and alternates, so the even offsets from 600 are drawn. The line
  // runs on to x = 700, but only 600 to 639 are on the screen: 40 pixels, 20 of them in colour 9.
  screen.drawLine(600, 0, 700, 0, 9, 0xAAAA);
  for (int x = 600; x < 640; ++x) EXPECT_EQ(screen.pixel(x, 0), (x - 600) % 2 == 0 ? 9 : 3) << x;
  screen.drawLine(-100, -100, -10, -10, 9);  // wholly off the screen: nothing to do
  // Still the 20 pixels of the first line: the second added none.
  EXPECT_EQ(pixelsOfColour(screen, 9).size(), 20U);
}

TEST(DrawFilledBox, FillsBetweenCornersInEitherOrderWithColourModSixteen) {
  for (const auto& corners : std::vector<std::vector<int>>{{50, 310, 550, 40}, {550, 40, 50, 310}}) {
    Screen screen;
    // Colour 255 is stored as 255 mod 16 = 15, the colour looked for next.
    screen.drawFilledBox(corners[0], corners[1], corners[2], corners[3], 255);
    const Points white = pixelsOfColour(screen, 15);
    // Both corners belong to the box: 550 - 50 + 1 = 501 columns and 310 - 40 + 1 = 271 rows.
    EXPECT_EQ(white.size(), 501U * 271U);
    EXPECT_TRUE(white.contains({50, 40}) && white.contains({550, 310}));
    EXPECT_EQ(screen.pixel(49, 40), 0);
    EXPECT_EQ(screen.pixel(550, 311), 0);
  }
}

// Only the part on the screen is filled: every one of the 640 columns, and rows 470 to 479, which
// are 10.
TEST(DrawFilledBox, ClipsToTheScreen) {
  Screen screen;
  screen.drawFilledBox(-20, 470, 5000, 9000, 2);
  EXPECT_EQ(pixelsOfColour(screen, 2).size(), 640U * 10U);
}

// A text row is 16 pixels high, so a scroll moves y = 16 to y = 0 and y = 399 to y = 383. The 25
// text rows end at y = 399, and the 80 pixel rows below them must not move.
TEST(ScrollTextUp, MovesTextLinesAndLeavesTheBottomBand) {
  Screen screen;
  screen.setPixel(7, 16, 5);   // row 2: moves to row 1
  screen.setPixel(7, 15, 6);   // row 1: leaves the screen
  screen.setPixel(7, 399, 7);  // row 25: moves to row 24, and row 25 is cleared
  screen.setPixel(7, 400, 8);  // below the text grid: stays
  screen.scrollTextUp();
  EXPECT_EQ(screen.pixel(7, 0), 5);
  EXPECT_EQ(screen.pixel(7, 383), 7);
  EXPECT_EQ(screen.pixel(7, 399), 0);
  EXPECT_EQ(screen.pixel(7, 400), 8);
  EXPECT_TRUE(pixelsOfColour(screen, 6).empty());
}

// The low three bits add 0xAA to blue, green and red, the next three add 0x55 in the same order.
// So 20 = 16 + 4 is red 0xAA with green 0x55, and 60 has both red bits, 0xAA + 0x55 = 0xFF. Bits
// above the sixth are ignored: 255 gives the same as 63.
TEST(Palette, DisplayColoursAreSixBitsOfTwoIntensities) {
  // columns: display colour, its red, green and blue
  const struct {
    int displayColour;
    Rgb rgb;
  } cases[] = {
      {0, {0, 0, 0}},           {1, {0, 0, 0xAA}},         {20, {0xAA, 0x55, 0}},   {56, {0x55, 0x55, 0x55}},
      {63, {0xFF, 0xFF, 0xFF}}, {255, {0xFF, 0xFF, 0xFF}}, {7, {0xAA, 0xAA, 0xAA}}, {60, {0xFF, 0x55, 0x55}},
  };
  for (const auto& c : cases) EXPECT_EQ(displayColourRgb(c.displayColour), c.rgb) << c.displayColour;
}

TEST(Palette, EntryZeroSetToWhiteAndResetRestoresTheStandardSet) {
  Screen screen;
  EXPECT_EQ(screen.rgb(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(screen.rgb(14), (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(screen.rgb(6), (Rgb{0xAA, 0x55, 0}));
  // Display colour 255 counts as 63, white. The border shows the colour of entry 0, so it turns
  // white with it, and entry 0 then equals entry 15.
  screen.setPaletteEntry(0, 255);
  EXPECT_EQ(screen.borderRgb(), (Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(screen.rgb(15), screen.rgb(0));
  screen.resetPalette();
  EXPECT_EQ(screen.rgb(0), (Rgb{0, 0, 0}));
}

TEST(DrawCharacter, RepaintsTheWholeCell) {
  Screen screen;
  // Fills exactly the cell at row 1, column 1 with colour 9. If the character painted only its
  // ink, some 9 would be left and the set of colours below would hold three members.
  screen.drawFilledBox(0, 0, 7, 15, 9);
  screen.drawCharacter(1, 1, U'A', 12);
  std::set<int> colours;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) colours.insert(screen.pixel(x, y));
  }
  EXPECT_EQ(colours, (std::set<int>{0, 12}));
  // The first pixel of the next cell to the right, which the character must not touch.
  EXPECT_EQ(screen.pixel(8, 0), 0);
}

using Cells = std::set<std::pair<int, int>>;  // row, column

// Rows and columns count from 1 here, as in cell and drawCharacter. The change notes further down
// use bands and columns from 0.
Cells drawnOverCells(const Screen& screen) {
  Cells cells;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      if (screen.cell(row, column).drawnOver) cells.insert({row, column});
    }
  }
  return cells;
}

// The first pixel of a text cell in this colour.
std::pair<int, int> pixelOfColour(const Screen& screen, int row, int column, int colour) {
  // Turns a cell counted from 1 into its pixels: row 2, column 3 covers y from 16 to 31 and x from
  // 16 to 23.
  for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
    for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) {
      if (screen.pixel(x, y) == colour) return {x, y};
    }
  }
  // Marks the test as failed but lets it run on, so the caller gets (0, 0) and must not take that
  // for a find.
  ADD_FAILURE() << "no pixel of colour " << colour << " in row " << row << " column " << column;
  return {0, 0};
}

TEST(TextCells, HoldWhatWasLastWrittenInItsColour) {
  Screen screen;
  EXPECT_EQ(screen.cell(25, 80), TextCell{}) << "a blank before anything is written";
  // The cell keeps the reduced colour: 28 mod 16 = 12.
  screen.drawCharacter(2, 3, U'p', 28);
  EXPECT_EQ(screen.cell(2, 3), (TextCell{U'p', 12, false}));
  // The Cyrillic р has the Latin p's glyph: only the cell tells them apart.
  const auto pixels = screen.pixels();
  screen.drawCharacter(2, 3, U'р', 1);
  EXPECT_EQ(screen.cell(2, 3), (TextCell{U'р', 1, false}));
  screen.drawCharacter(2, 3, U'р', 12);
  EXPECT_EQ(screen.pixels(), pixels);
}

TEST(TextCells, AreDrawnOverWhereGraphicsChangeTheirPixels) {
  // what is drawn on a screen with an A in colour 4 at row 1, column 1; the
  // cells drawn over
  Screen written;
  written.drawCharacter(1, 1, U'A', 4);
  // One pixel of the letter's ink and one of its paper, looked up so that the test does not depend
  // on the shape of the glyph.
  const auto [inkX, inkY] = pixelOfColour(written, 1, 1, 4);
  const auto [paperX, paperY] = pixelOfColour(written, 1, 1, 0);
  // A pixel belongs to the cell at row y / 16 + 1, column x / 8 + 1, so (8, 16) lies in cell (2,
  // 2). The pattern 0x00FF starts with eight zero bits and draws x = 8 to 15 and 24 to 31, columns
  // 2 and 4. Colour 16 is stored as 0, the paper's colour, so that box changes nothing and marks
  // no cell.
  const struct {
    const char* drawing;
    void (*draw)(Screen&);
    Cells drawnOver;
  } cases[] = {
      {"a pixel", [](Screen& s) { s.setPixel(8, 16, 4); }, {{2, 2}}},
      {"a line", [](Screen& s) { s.drawLine(0, 0, 15, 0, 3); }, {{1, 1}, {1, 2}}},
      {"a dashed line", [](Screen& s) { s.drawLine(0, 20, 31, 20, 3, 0x00FF); }, {{2, 2}, {2, 4}}},
      {"a box", [](Screen& s) { s.drawFilledBox(4, 8, 11, 23, 5); }, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
      {"a box the colour of the paper", [](Screen& s) { s.drawFilledBox(8, 0, 639, 399, 16); }, {}},
      {"a box over the A's ink and paper", [](Screen& s) { s.drawFilledBox(0, 0, 7, 15, 4); }, {{1, 1}}},
      {"below the text grid", [](Screen& s) { s.drawFilledBox(0, 400, 639, 479, 9); }, {}},
      {"off the screen", [](Screen& s) { s.setPixel(-1, 5, 9); }, {}},
  };
  for (const auto& c : cases) {
    // Each case starts from its own copy of the written screen, so no drawing sees what another
    // left.
    Screen screen = written;
    c.draw(screen);
    EXPECT_EQ(drawnOverCells(screen), c.drawnOver) << c.drawing;
    EXPECT_EQ(screen.cell(1, 1).character, U'A') << c.drawing << ": what was written stays";
  }

  Screen screen = written;
  screen.setPixel(inkX, inkY, 4);
  screen.setPixel(paperX, paperY, 0);
  EXPECT_TRUE(drawnOverCells(screen).empty()) << "pixels painted the colour they have";
  // Gives a paper pixel the ink's colour. This changes what is seen, so unlike the two calls
  // before, it marks the cell.
  screen.setPixel(paperX, paperY, 4);
  EXPECT_EQ(drawnOverCells(screen), (Cells{{1, 1}}));
  screen.drawCharacter(1, 1, U'B', 4);
  EXPECT_TRUE(drawnOverCells(screen).empty()) << "text written over graphics is text again";
}

TEST(TextCells, AClearMakesEveryCellABlank) {
  Screen screen;
  screen.drawCharacter(3, 4, U'Ж', 2);
  // The line crosses many cells, so the clear has to remove the drawn-over mark as well as the
  // character and its colour.
  screen.drawLine(0, 0, 639, 399, 5);
  screen.clear();
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      ASSERT_EQ(screen.cell(row, column), TextCell{}) << "row " << row << " column " << column;
    }
  }
}

TEST(TextCells, ScrollUpWithTheirPixels) {
  Screen screen;
  screen.drawCharacter(1, 1, U'z', 3);   // leaves the screen
  screen.drawCharacter(2, 1, U'a', 5);   // moves to row 1
  screen.setPixel(639, 399, 7);          // row 25, column 80: moves to row 24, drawn over
  screen.drawCharacter(25, 1, U'b', 6);  // moves to row 24
  screen.setPixel(0, 400, 8);            // below the text grid: no cell
  screen.scrollTextUp();

  EXPECT_EQ(screen.cell(1, 1), (TextCell{U'a', 5, false}));
  EXPECT_EQ(screen.cell(24, 1), (TextCell{U'b', 6, false}));
  // The mark travels with the pixel from row 25 to row 24. No other cell is marked, so neither the
  // scroll itself nor the pixel at y = 400 counts as drawing over text.
  EXPECT_EQ(drawnOverCells(screen), (Cells{{24, 80}}));
  for (int column = 1; column <= kTextColumns; ++column) EXPECT_EQ(screen.cell(25, column), TextCell{}) << column;
}

using PictureCells = std::set<std::pair<int, int>>;  // band, column, from 0

// The cells of the picture in which two pictures differ.
PictureCells differingCells(const Screen& screen, const Screen& before) {
  // Covers the full height of the screen, including the bands below the text grid: pixel (639,
  // 479) falls in band 29, column 79.
  PictureCells cells;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.pixel(x, y) != before.pixel(x, y)) cells.insert({y / kCellHeight, x / kCellWidth});
    }
  }
  return cells;
}

PictureCells cellsChangedSince(const Screen& screen, std::uint64_t count) {
  PictureCells cells;
  for (int band = 0; band < Screen::kBands; ++band) {
    for (int column = 0; column < Screen::kBandCells; ++column) {
      // Strictly greater, because a cell last changed exactly when the count was taken is not a
      // change since then.
      if (screen.cellChangedAt(band, column) > count) cells.insert({band, column});
    }
  }
  return cells;
}

// Whoever shows the screen redraws the cells noted as changed and nothing
// else: a cell whose pixels change unnoted would stay stale on the display.
// Each step runs on the screen the steps before it left.
TEST(ScreenChanges, NoteExactlyTheCellsWhosePixelsChange) {
  struct Step {
    const char* name;
    std::function<void(Screen&)> apply;
  };
  // Steps that alter no pixel are mixed in on purpose, and must note no cell: a letter with the
  // same glyph, colour 30, which is stored as 14 like the one before it, or a blank on a blank.
  // The order matters: the pixel set to the colour it has relies on the line before it, which
  // starts at (0, 390) in colour 12.
  const std::vector<Step> steps = {
      {"a character", [](Screen& s) { s.drawCharacter(3, 5, U'p', 14); }},
      {"the same character again", [](Screen& s) { s.drawCharacter(3, 5, U'p', 14); }},
      {"another letter of the same glyph", [](Screen& s) { s.drawCharacter(3, 5, U'р', 14); }},
      {"a colour of the same palette entry", [](Screen& s) { s.drawCharacter(3, 5, U'р', 30); }},
      {"a blank over a blank", [](Screen& s) { s.drawCharacter(9, 9, U' ', 3); }},
      {"a character in another colour", [](Screen& s) { s.drawCharacter(3, 5, U'р', 2); }},
      {"a line across cells and below the text", [](Screen& s) { s.drawLine(0, 390, 639, 479, 12); }},
      {"a pixel set to the colour it has", [](Screen& s) { s.setPixel(0, 390, 12); }},
      {"a pixel off the screen", [](Screen& s) { s.setPixel(640, 0, 5); }},
      {"a box", [](Screen& s) { s.drawFilledBox(100, 100, 130, 140, 9); }},
      {"a character in the last text cell", [](Screen& s) { s.drawCharacter(25, 80, U'x', 7); }},
      {"a scroll", [](Screen& s) { s.scrollTextUp(); }},
      {"a scroll of what is left", [](Screen& s) { s.scrollTextUp(); }},
      {"a clear", [](Screen& s) { s.clear(); }},
      {"a clear of a blank screen", [](Screen& s) { s.clear(); }},
  };
  Screen screen;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const Screen before = screen;
    const std::uint64_t count = screen.changeCount();
    step.apply(screen);
    EXPECT_EQ(cellsChangedSince(screen, count), differingCells(screen, before));
    // Holds in both directions: the count rises when the picture changes and stands still when it
    // does not, even if a cell now records another letter.
    EXPECT_EQ(screen.changeCount() > count, screen.pixels() != before.pixels());
  }
}

// A copy, made or assigned, shows what the other shows; the notes of what
// changed are the screen's own, and an assignment adds none until the screen
// is told that everything changed.
TEST(ScreenChanges, ACopyTakesThePictureAndLeavesTheNotes) {
  Screen other;
  other.drawCharacter(2, 3, U'x', 4);
  other.setPaletteEntry(1, 60);
  Screen assigned;
  // Ten characters here against one on the other screen, so that a count copied along with the
  // picture would be noticed.
  for (int column = 1; column <= 10; ++column) assigned.drawCharacter(1, column, U'A', 15);
  const std::uint64_t count = assigned.changeCount();
  assigned = other;
  EXPECT_EQ(assigned, other);
  EXPECT_EQ(Screen(other), other);
  EXPECT_EQ(assigned.changeCount(), count);
  assigned.markAllChanged();
  // Every cell of every band counts as changed, whether or not its pixels differ.
  EXPECT_EQ(cellsChangedSince(assigned, count).size(), std::size_t{Screen::kBands} * Screen::kBandCells);
}

// Equal screens are those that show the same, however they came to be.
TEST(ScreenChanges, LeaveEqualityToWhatTheScreenShows) {
  Screen drawnTwice;
  drawnTwice.drawCharacter(1, 1, U'a', 3);
  drawnTwice.drawCharacter(1, 1, U'b', 3);
  Screen drawnOnce;
  drawnOnce.drawCharacter(1, 1, U'b', 3);
  // Makes sure the two histories really differ, since otherwise the equality that follows would
  // prove nothing about the notes.
  EXPECT_NE(drawnTwice.changeCount(), drawnOnce.changeCount());
  EXPECT_EQ(drawnTwice, drawnOnce);
  // This pixel lies below the text grid, so no text cell changes and the pixels alone make the
  // screens unequal.
  drawnOnce.setPixel(0, 479, 1);
  EXPECT_NE(drawnTwice, drawnOnce);
}

}  // namespace
}  // namespace numerology
