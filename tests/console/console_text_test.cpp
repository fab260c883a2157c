/*
 * Checks where the console puts text, how it scrolls and clears, and how long its delays last.
 * Text goes in through the print calls and is read back from the screen by row, colour or single
 * pixel, together with the cursor position. Rows and columns count from 1 on a grid 80 columns
 * wide. The tests driven by a table build a new fixture for each case, so no cursor position or
 * clock time carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/console/console_fixture.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {
namespace {

struct ConsoleText : ::testing::Test, ConsoleFixture {
  const Screen& screen() const { return console.screen(); }
};

// After 57 characters 23 columns are left. An item of 159 therefore leaves them blank, fills row 2
// with 80 characters and puts 79 on row 3, which leaves the cursor at column 80.
TEST_F(ConsoleText, AnItemThatDoesNotFitTheRowStartsOnTheNext) {
  // columns: item length after a 57-character text on row 1; the row on which
  // the item starts; the cursor after it
  const struct {
    int length;
    int startRow;
    int cursorRow, cursorColumn;
  } cases[] = {
      {23, 1, 2, 1},                   // fills the row exactly and moves the cursor on
      {24, 2, 2, 25},                  // moves whole to the next row
      {79, 2, 2, 80},  {80, 2, 3, 1},  // starts on the next row and fills it
      {159, 2, 3, 80},                 // starts on the next row and runs over two
      {160, 2, 4, 1},  {239, 2, 4, 80},
  };
  for (const auto& c : cases) {
    ConsoleFixture fixture;
    fixture.console.printText(std::string(57, '-'));
    fixture.console.printText(std::string(static_cast<std::size_t>(c.length), 'x'));
    const Screen& shown = fixture.console.screen();
    if (c.startRow == 1) {
      EXPECT_EQ(readRow(shown, 1), std::string(57, '-') + std::string(23, 'x'));
    } else {
      EXPECT_EQ(readRow(shown, 1), std::string(57, '-')) << c.length;
      // Each pass checks one row: 80 characters while that many are left, then the remainder.
      for (int left = c.length, row = 2; left > 0; left -= 80, ++row) {
        EXPECT_EQ(readRow(shown, row), std::string(static_cast<std::size_t>(std::min(left, 80)), 'x'))
            << c.length << " row " << row;
      }
    }
    EXPECT_EQ(fixture.console.cursorRow(), c.cursorRow) << c.length;
    EXPECT_EQ(fixture.console.cursorColumn(), c.cursorColumn) << c.length;
  }
}

// At column 1 there is no row to finish first, so 100 characters split into 80 and 20 with no row
// skipped.
TEST_F(ConsoleText, ALongItemAtColumnOneSimplyRunsOn) {
  console.printText(std::string(100, 'a'));
  EXPECT_EQ(readRow(screen(), 1), std::string(80, 'a'));
  EXPECT_EQ(readRow(screen(), 2), std::string(20, 'a'));
  EXPECT_EQ(console.cursorColumn(), 21);
}

// The 80th character already moves the cursor to row 2, and the line end then moves it on to row
// 3.
TEST_F(ConsoleText, AFullLineThenNewLineLeavesABlankRow) {
  console.printLine(std::string(80, 'b'));
  console.printLine("next");
  EXPECT_EQ(readRow(screen(), 2), "");
  EXPECT_EQ(readRow(screen(), 3), "next");
}

// Row 24 is printed without a line end, so newLine causes the first scroll. Text moves up one row
// of 16 pixels, which takes the line at y = 100 to y = 84, while the one at y = 420 stays.
TEST_F(ConsoleText, NewLineOnRow24ScrollsEverythingAboveTheBottomBand) {
  for (int row = 1; row <= 23; ++row) console.printLine("row " + std::to_string(row));
  console.printText("row 24");
  console.drawLine(0, 420, 639, 420, 5);  // below the text grid
  console.drawLine(0, 100, 639, 100, 6);  // inside it: scrolls with the text
  console.newLine();
  EXPECT_EQ(readRow(screen(), 1), "row 2");
  EXPECT_EQ(readRow(screen(), 23), "row 24");
  EXPECT_EQ(readRow(screen(), 24), "");
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(screen().pixel(10, 420), 5);
  EXPECT_EQ(screen().pixel(10, 84), 6);
  EXPECT_EQ(screen().pixel(10, 100), 0);
}

// A positive number has a blank where the minus would stand. The two blanks before .5 are the one
// trailing -3 and its own sign place; the zero before the point is dropped.
TEST_F(ConsoleText, NumbersHaveASignPlaceAndATrailingBlank) {
  console.printText("[");
  console.printNumber(15);
  console.printNumber(-3);
  console.printNumber(0.5F);
  console.printText("]");
  EXPECT_EQ(readRow(screen(), 1), "[ 15 -3  .5 ]");
}

TEST_F(ConsoleText, TextIsDrawnInTheColourModSixteenAndClearKeepsIt) {
  console.setTextColor(17);
  console.printText("blue");
  EXPECT_EQ(rowColour(screen(), 1), 1);
  EXPECT_EQ(console.textColor(), 1);
  console.clearScreen();
  EXPECT_EQ(readRow(screen(), 1), "");
  EXPECT_EQ(console.cursorRow(), 1);
  console.printText("again");
  EXPECT_EQ(rowColour(screen(), 1), 1);
}

// Palette, colour and cursor are all moved off their starting values first, so that each reset
// shows.
TEST_F(ConsoleText, GraphicsModeClearsResetsThePaletteColourAndCursor) {
  console.setPaletteEntry(0, 255);
  console.setTextColor(4);
  console.printLine("text");
  console.setGraphicsMode();
  EXPECT_EQ(readRow(screen(), 1), "");
  EXPECT_EQ(screen().paletteEntry(0), 0);
  EXPECT_EQ(console.textColor(), 15);
  EXPECT_EQ(console.cursorRow(), 1);
}

// Half a second is 9.1 ticks and waits 9; two seconds are 36.4 and wait 36. A negative time waits
// for nothing.
TEST_F(ConsoleText, DelayWaitsTheNearestWholeNumberOfTicks) {
  // columns: seconds, ticks of 1/18.2065 s waited from a tick boundary
  const struct {
    float seconds;
    int ticks;
  } cases[] = {{1, 18}, {0, 0}, {2, 36}, {0.5F, 9}, {-1, 0}};
  for (const auto& c : cases) {
    ConsoleFixture fixture;
    fixture.console.delaySeconds(c.seconds);
    EXPECT_NEAR(fixture.backend.now(), c.ticks / 18.2065, 1e-9) << c.seconds;
  }
}

// The wait ends on the 18th tick change, so starting half-way through a tick makes it last only
// 17.5 ticks.
TEST_F(ConsoleText, DelayCountsTickChangesFromWhereverItStarts) {
  backend.waitUntil(0.5 / 18.2065);  // half-way through tick 0
  console.delaySeconds(1);
  EXPECT_NEAR(backend.now(), 18 / 18.2065, 1e-9);
}

}  // namespace
}  // namespace numerology::testing
