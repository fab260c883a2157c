/*
 * Checks how the pixels of one character cell become a braille character and a colour. A cell of 8
 * by 16 pixels maps onto the 2 by 4 dots of braille, and drawnColours works out beforehand, from
 * the screen's palette, which colours count as drawing and which as background. Most tests set
 * pixels in a blank cell and pass both to brailleCell.
 */
#include "console/terminal/braille.h"

#include <gtest/gtest.h>

namespace numerology::testing {
namespace {

CellPixels blankCell() { return CellPixels{}; }

// Pixels lie row by row: x 5, y 11 is index 11 * 8 + 5 = 93. Nothing checks the range here, so x
// must stay below kCellWidth and y below kCellHeight.
void setPixel(CellPixels& pixels, int x, int y, std::uint8_t colour) {
  pixels[static_cast<std::size_t>(y) * kCellWidth + static_cast<std::size_t>(x)] = colour;
}

DrawnColours onWhite() {
  Screen screen;
  screen.setPaletteEntry(0, 63);
  return drawnColours(screen);
}

TEST(BrailleTest, EachFourByFourBlockIsOneDot) {
  // pixel x, pixel y, braille character
  struct Case {
    int x;
    int y;
    char32_t character;
  };
  const Case cases[] = {
      {0, 0, U'⠁'}, {3, 3, U'⠁'}, {0, 4, U'⠂'},  {2, 9, U'⠄'},  {1, 12, U'⡀'},
      {4, 0, U'⠈'}, {7, 7, U'⠐'}, {5, 11, U'⠠'}, {7, 15, U'⢀'},
  };
  for (const Case& c : cases) {
    CellPixels pixels = blankCell();
    setPixel(pixels, c.x, c.y, 12);
    const BrailleCell cell = brailleCell(pixels, onWhite());
    EXPECT_EQ(static_cast<std::uint32_t>(cell.character), static_cast<std::uint32_t>(c.character))
        << "pixel " << c.x << "," << c.y;
    EXPECT_EQ(cell.colour, 12) << "pixel " << c.x << "," << c.y;
  }
}

TEST(BrailleTest, ALineAcrossTheCellSetsEveryDotItCrosses) {
  CellPixels pixels = blankCell();
  for (int y = 0; y < kCellHeight; ++y) setPixel(pixels, 5, y, 1);  // down the right half
  for (int x = 0; x < kCellWidth; ++x) setPixel(pixels, x, 6, 1);   // across the second dot row

  // The upright line sets the right-hand dots 4, 5, 6 and 8; the line at y 6 lies in dot row 6 / 4
  // = 1 and adds dot 2 on the left.
  EXPECT_EQ(static_cast<std::uint32_t>(brailleCell(pixels, onWhite()).character), static_cast<std::uint32_t>(U'⢺'));
}

TEST(BrailleTest, ColoursThatShowAsTheBackgroundAreNoDrawing) {
  CellPixels pixels = blankCell();
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) setPixel(pixels, x, y, 15);  // the graph's white box
  }
  const BrailleCell cell = brailleCell(pixels, onWhite());

  EXPECT_EQ(cell.character, U' ');
  EXPECT_EQ(cell.colour, -1);
}

TEST(BrailleTest, TheCellTakesTheColourDrawnMost) {
  // pixels of colour 12, pixels of colour 1, colour of the cell
  struct Case {
    int lightRed;
    int blue;
    int colour;
  };
  // The tie of 4 against 4 goes to colour 1.
  const Case cases[] = {{5, 3, 12}, {2, 6, 1}, {4, 4, 1}};
  for (const Case& c : cases) {
    CellPixels pixels = blankCell();
    // The two colours go to different rows, so neither overwrites the other. A count above 8 would
    // wrap onto pixels already set and no longer be the true count.
    for (int i = 0; i < c.lightRed; ++i) setPixel(pixels, i % kCellWidth, 0, 12);
    for (int i = 0; i < c.blue; ++i) setPixel(pixels, i % kCellWidth, 15, 1);
    EXPECT_EQ(brailleCell(pixels, onWhite()).colour, c.colour) << c.lightRed << " light red, " << c.blue << " blue";
  }
}

TEST(BrailleTest, DrawnColoursFollowThePalette) {
  Screen screen;
  EXPECT_FALSE(drawnColours(screen)[0]);
  EXPECT_TRUE(drawnColours(screen)[15]) << "bright white on the standard black";
  screen.setPaletteEntry(0, 255);
  EXPECT_FALSE(drawnColours(screen)[15]) << "bright white on bright white";
  EXPECT_TRUE(drawnColours(screen)[7]) << "light grey on bright white";
}

}  // namespace
}  // namespace numerology::testing
