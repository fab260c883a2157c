/*
 * The tests paint grids of cells with a CellPainter and feed the escape sequences it returns to a
 * FakeTerminal, which keeps what each position shows and how often it was written. Comparing the
 * terminal with the grid shows that the output is right, and counting writes shows that it is no
 * longer than needed. The painter remembers the last grid it painted, so the order of paint and
 * forget calls decides what the next paint returns. Most tests run for two colour depths; painting
 * without colours has a test of its own.
 */
#include "console/terminal/cell_painter.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/console/terminal/fake_terminal.h"

namespace numerology::testing {
namespace {

constexpr int kRows = 25;
// These three are exact members of the standard sixteen colours, so the terminal shows the same
// values at either depth and the tests can compare them directly.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 170};
constexpr Rgb kLightRed{255, 85, 85};

std::vector<TerminalCell> blankGrid() {
  // The ink of a blank cell is white on white here; nothing compares it, since a blank shows only
  // its paper.
  return std::vector<TerminalCell>(static_cast<std::size_t>(kRows) * kTextColumns, TerminalCell{U' ', kWhite, kWhite});
}

// Rows and columns count from 1, the grid from 0, row after row: (1, 1) is 0, (12, 80) is 11 * 80
// + 79 = 959 and (25, 80) is 1999.
std::size_t cellIndex(int row, int column) {
  return static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column - 1);
}

// Returns a reference into the grid, so assigning to it edits the cell in place. It is valid only
// while the vector is not resized.
TerminalCell& cellAt(std::vector<TerminalCell>& grid, int row, int column) { return grid[cellIndex(row, column)]; }

// A failed ASSERT leaves only this function, at the first wrong cell; the calling test goes on
// with its next line.
void expectShows(const FakeTerminal& terminal, const std::vector<TerminalCell>& grid) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const TerminalCell& wanted = grid[cellIndex(row, column)];
      const SeenCell& seen = terminal.at(row, column);
      ASSERT_EQ(seen.character, wanted.character) << "row " << row << " column " << column;
      ASSERT_EQ(seen.paper, wanted.paper) << "row " << row << " column " << column;
      // The ink of a blank cannot be seen, and the painter is free not to send it.
      if (wanted.character != U' ') {
        ASSERT_EQ(seen.ink, wanted.ink) << "row " << row << " column " << column;
      }
    }
  }
}

class CellPainterTest : public ::testing::TestWithParam<ColourDepth> {};

TEST_P(CellPainterTest, FirstPaintWritesEveryCellAndTheTerminalShowsTheGrid) {
  CellPainter painter(GetParam());
  FakeTerminal terminal(kTextColumns, kRows);
  std::vector<TerminalCell> grid = blankGrid();
  cellAt(grid, 1, 1) = {U'Р', kBlue, kWhite};
  cellAt(grid, 12, 80) = {U'?', kLightRed, kWhite};
  cellAt(grid, 25, 40) = {U'⣿', kLightRed, kWhite};

  terminal.feed(painter.paint(grid));

  // 25 * 80 = 2000 writes, one for each cell, blanks included: before the first paint the painter
  // cannot assume anything about what the terminal shows.
  EXPECT_EQ(terminal.takeWrites(), kRows * kTextColumns);
  expectShows(terminal, grid);
}

TEST_P(CellPainterTest, SameGridAgainWritesNothing) {
  CellPainter painter(GetParam());
  std::vector<TerminalCell> grid = blankGrid();
  cellAt(grid, 3, 7) = {U'9', kBlue, kWhite};
  // The output is dropped, yet the painter counts the grid as shown from here on.
  painter.paint(grid);

  // Entirely empty: not even a cursor move or a colour may be sent.
  EXPECT_EQ(painter.paint(grid), "");
}

// Each case changes some cells of a painted grid; only those may be written.
struct Change {
  const char* what;
  std::vector<std::pair<int, int>> cells;  // row, column
  // What every listed cell is set to.
  TerminalCell becomes;
};

TEST_P(CellPainterTest, OnlyChangedCellsAreRewritten) {
  const std::vector<Change> changes = {
      {"one character", {{5, 10}}, {U'y', kBlue, kWhite}},
      {"a run of a row, across the last column", {{24, 78}, {24, 79}, {24, 80}, {25, 1}}, {U'*', kBlue, kWhite}},
      {"scattered cells", {{1, 1}, {13, 40}, {25, 80}}, {U'Ж', kLightRed, kWhite}},
      {"only the colour", {{2, 2}, {2, 3}}, {U'A', kLightRed, kWhite}},
      {"the paper", {{20, 20}}, {U'A', kBlue, kBlue}},
  };
  for (const Change& change : changes) {
    CellPainter painter(GetParam());
    FakeTerminal terminal(kTextColumns, kRows);
    std::vector<TerminalCell> grid = blankGrid();
    // These three cells start as a blue A on white, so the case that changes only the colour and
    // the one that changes the paper each differ from the start in a single property.
    cellAt(grid, 2, 2) = cellAt(grid, 2, 3) = cellAt(grid, 20, 20) = {U'A', kBlue, kWhite};
    terminal.feed(painter.paint(grid));
    // Called to drop the 2000 writes of the first paint from the total, so that the next call
    // counts the second paint alone.
    terminal.takeWrites();

    for (const auto& [row, column] : change.cells) cellAt(grid, row, column) = change.becomes;
    terminal.feed(painter.paint(grid));

    EXPECT_EQ(terminal.takeWrites(), static_cast<int>(change.cells.size())) << change.what;
    for (const auto& [row, column] : change.cells) {
      // One write from the first paint and one from the second. Together with the total above,
      // this shows that no unchanged cell was written, not even one lying between two changed
      // ones.
      EXPECT_EQ(terminal.at(row, column).writes, 2) << change.what << ", row " << row << " column " << column;
    }
    expectShows(terminal, grid);
  }
}

// The cell stays a blank on the same paper, so it looks as before although the two grids are not
// equal.
TEST_P(CellPainterTest, TheInkOfABlankIsNoChange) {
  CellPainter painter(GetParam());
  std::vector<TerminalCell> grid = blankGrid();
  painter.paint(grid);
  cellAt(grid, 4, 4).ink = kBlue;

  EXPECT_EQ(painter.paint(grid), "");
}

TEST_P(CellPainterTest, AfterForgetEveryCellIsWrittenAgain) {
  CellPainter painter(GetParam());
  FakeTerminal terminal(kTextColumns, kRows);
  std::vector<TerminalCell> grid = blankGrid();
  cellAt(grid, 9, 9) = {U'6', kBlue, kWhite};
  // This output never reaches the terminal. If forget had no effect, the next paint would return
  // nothing and the terminal would not show the grid.
  painter.paint(grid);
  painter.forget();

  terminal.feed(painter.paint(grid));

  EXPECT_EQ(terminal.takeWrites(), kRows * kTextColumns);
  expectShows(terminal, grid);
}

// Runs each TEST_P above once per depth. NoColour is not in the list, because expectShows compares
// ink and paper, which are not sent at that depth.
INSTANTIATE_TEST_SUITE_P(BothColourDepths, CellPainterTest,
                         ::testing::Values(ColourDepth::Standard16, ColourDepth::TrueColour));

TEST(ColourSequenceTest, StandardColoursAreTheTerminalsOwnNumbers) {
  // ink, paper, expected sequence
  struct Case {
    Rgb ink;
    Rgb paper;
    const char* sequence;
  };
  // Ink is 30 to 37 for the dark colours and 90 to 97 for the bright ones; paper is ten higher, 40
  // to 47 and 100 to 107. So blue on white is 34 and 107, and light red is 91.
  const Case cases[] = {
      {kBlue, kWhite, "\x1b[34;107m"},
      {kLightRed, kWhite, "\x1b[91;107m"},
      {Rgb{85, 255, 85}, Rgb{0, 0, 0}, "\x1b[92;40m"},
      {Rgb{170, 85, 0}, Rgb{170, 170, 170}, "\x1b[33;47m"},
      // Not a standard colour: the nearest one, dark cyan.
      {Rgb{0, 150, 160}, kWhite, "\x1b[36;107m"},
  };
  for (const Case& c : cases) {
    // The message skips the first character, the escape, so that a failure prints the sequence as
    // text instead of changing the colours of the terminal it appears on.
    EXPECT_EQ(colourSequence(c.ink, c.paper, ColourDepth::Standard16), c.sequence) << c.sequence + 1;
  }
  // With true colour the components are sent as they are, after 38;2 for the ink and 48;2 for the
  // paper.
  EXPECT_EQ(colourSequence(kLightRed, kWhite, ColourDepth::TrueColour), "\x1b[38;2;255;85;85;48;2;255;255;255m");
}

// Told to show no colours, the painter sets none: only plain and bold text.
TEST(CellPainterWithoutColoursTest, WritesNoColourButBoldWhereMarked) {
  CellPainter painter(ColourDepth::NoColour);
  std::vector<TerminalCell> grid(static_cast<std::size_t>(kRows) * kTextColumns);
  cellAt(grid, 1, 1) = {U'И', {}, {}, false};
  cellAt(grid, 1, 2) = {U'?', {}, {}, true};
  cellAt(grid, 1, 3) = {U'9', {}, {}, false};

  const std::string output = painter.paint(grid);

  // One cursor move serves the three neighbouring cells. Bold is switched on just before the
  // marked cell and has to be reset before the 9, which would otherwise be bold too.
  EXPECT_TRUE(output.starts_with("\x1b[1;1H\x1b[0mИ\x1b[0;1m?\x1b[0m9")) << output;
  // Walks through every escape sequence in the output. Each ends at the first H, a cursor move, or
  // m, a text style; a style other than plain or bold, such as a colour number, fails the test.
  for (std::size_t at = output.find("\x1b["); at != std::string::npos; at = output.find("\x1b[", at + 1)) {
    const std::size_t end = output.find_first_of("Hm", at);
    const std::string sequence = output.substr(at, end + 1 - at);
    EXPECT_TRUE(sequence.ends_with('H') || sequence == "\x1b[0m" || sequence == "\x1b[0;1m") << sequence;
  }
}

}  // namespace
}  // namespace numerology::testing
