/*
 * Draws on a Screen, turns it into a CellFrame with terminalFrame, and checks what each cell would
 * show: a character with ink and paper, or graphics as a braille pattern. A frame is taken after
 * the drawing it is to show. Rows and columns count from 1 but pixels from 0, so row r begins at
 * pixel line (r - 1) x 16 and column c at (c - 1) x 8. The rowsNeeded cases use a new Screen each
 * instead of the fixture's.
 */
#include "console/terminal/terminal_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "console/screen/utf8.h"

namespace numerology::testing {
namespace {

constexpr Rgb kWhite{255, 255, 255};

class TerminalFrameTest : public ::testing::Test {
 protected:
  // Makes colour 0, the paper, white, which the tests using kWhite depend on. Colour 15 is white
  // too, so what is drawn in it cannot be told from the paper.
  TerminalFrameTest() { screen.setPaletteEntry(0, 255); }

  void write(int row, int column, std::string_view utf8, int colour) {
    // Goes one cell on for each character, not each byte: "ИМЯ" is six bytes but three cells.
    for (const char32_t character : decodeUtf8(utf8)) screen.drawCharacter(row, column++, character, colour);
  }

  static std::string rowText(const CellFrame& frame, int row) {
    std::string text;
    for (int column = 1; column <= kTextColumns; ++column) text += encodeUtf8(frame.at(row, column).character);
    // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  Screen screen;
};

TEST_F(TerminalFrameTest, TextCellsShowTheirCharacterInTheirInkOnThePaper) {
  write(1, 1, "ИМЯ: Ivan", 1);
  write(1, 20, "?", 12);
  const CellFrame frame = terminalFrame(screen, kTextRows);

  EXPECT_EQ(rowText(frame, 1), "ИМЯ: Ivan          ?");
  EXPECT_EQ(frame.at(1, 1).ink, screen.rgb(1));
  EXPECT_EQ(frame.at(1, 20).ink, screen.rgb(12));
  EXPECT_EQ(frame.at(1, 2).paper, kWhite);
  EXPECT_FALSE(frame.isGraphics(1, 1));
  EXPECT_EQ(frame.at(1, 30), (TerminalCell{U' ', kWhite, kWhite})) << "a cell never written is a blank";
  EXPECT_FALSE(frame.isGraphics(1, 30));
}

// Without colours, the ink most of the text has is the terminal's plain
// text, and text in any other ink is bold; graphics and blanks never are.
TEST_F(TerminalFrameTest, WithoutColoursTextInAnUnusualInkIsBold) {
  write(1, 1, "ИМЯ: Ivan", 1);
  write(2, 1, "ДАТА", 1);
  // Colour 1 stays the usual ink, with 12 characters in the two rows above, blanks not counted,
  // against 7 here.
  write(3, 1, "ВВЕДИТЕ", 12);
  screen.drawLine(8, 64, 40, 64, 12);  // a line through row 5, drawn over its cells
  CellFrame frame = terminalFrame(screen, kTextRows);
  // Without this, the check further down that graphics are not bold could pass on a plain blank.
  ASSERT_TRUE(frame.isGraphics(5, 2));

  dropColours(frame);

  for (const TerminalCell& cell : frame.cells) {
    EXPECT_EQ(cell.ink, Rgb{});
    EXPECT_EQ(cell.paper, Rgb{});
  }
  EXPECT_FALSE(frame.at(1, 1).bold) << "the usual ink";
  EXPECT_FALSE(frame.at(2, 4).bold) << "the usual ink";
  EXPECT_TRUE(frame.at(3, 1).bold) << "light red";
  EXPECT_FALSE(frame.at(3, 8).bold) << "a blank";
  EXPECT_FALSE(frame.at(5, 2).bold) << "graphics";
  EXPECT_EQ(rowText(frame, 3), "ВВЕДИТЕ");
}

TEST_F(TerminalFrameTest, RussianWordsShowInCyrillicAndTheOthersAsWritten) {
  // written, shown: the program's Latin p among Cyrillic letters, a typed name
  // of letters that Cyrillic has too, Latin words beside Russian ones.
  const struct {
    std::string_view written;
    std::string_view shown;
  } rows[] = {
      {"   Пpодолжим pасчет ? (y/n?)", "   Продолжим расчет ? (y/n?)"},
      {"  ИМЯ:  KATE MOXA", "  ИМЯ:  KATE MOXA"},
      {"Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC .", "Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC ."},
  };
  // A Latin p becomes Cyrillic only within a word that has Cyrillic letters. KATE MOXA, Latin
  // throughout, stays as it is even beside a Russian word, and so does the DOC after ЗНАМЕНИК and
  // its point.
  int row = 1;
  for (const auto& text : rows) write(row++, 1, text.written, 1);
  const CellFrame frame = terminalFrame(screen, kTextRows);

  row = 1;
  for (const auto& text : rows) EXPECT_EQ(rowText(frame, row++), text.shown);
}

TEST_F(TerminalFrameTest, ACellDrawnOverIsGraphicsInBraille) {
  write(3, 7, "9", 1);
  // 6 x 8 + 7 = 55 and 2 x 16 = 32: the top right pixel of row 3, column 7. One such pixel is
  // enough to make the whole cell graphics.
  screen.setPixel(6 * kCellWidth + 7, 2 * kCellHeight, 12);  // one pixel of another colour
  screen.drawLine(80, 48, 87, 55, 10);                       // a line through an empty cell
  write(4, 12, "p", 1);
  screen.setPixel(11 * kCellWidth, 3 * kCellHeight, 0);  // a pixel of the p's paper: no change
  const CellFrame frame = terminalFrame(screen, kTextRows);

  EXPECT_TRUE(frame.isGraphics(3, 7));
  EXPECT_TRUE(frame.isGraphics(4, 11));
  EXPECT_EQ(frame.at(4, 11).character, U'⠑');
  EXPECT_EQ(frame.at(4, 11).ink, screen.rgb(10));
  EXPECT_FALSE(frame.isGraphics(4, 12)) << "the cell beside the line";
  EXPECT_EQ(frame.at(4, 12).character, U'p');
}

TEST_F(TerminalFrameTest, TextWrittenOverGraphicsIsTextAgain) {
  screen.drawFilledBox(0, 0, 639, 399, 10);
  write(1, 1, "pасчет", 1);
  const CellFrame frame = terminalFrame(screen, kTextRows);

  // substr counts bytes: six Cyrillic letters of two bytes each make 12. The Latin p becomes
  // Cyrillic although graphics and not a blank follow the word.
  EXPECT_EQ(rowText(frame, 1).substr(0, 12), "расчет") << "the word ends where the graphics begin";
  EXPECT_FALSE(frame.isGraphics(1, 6));
  EXPECT_TRUE(frame.isGraphics(1, 7));
  EXPECT_EQ(frame.at(1, 7).character, U'⣿');
}

TEST_F(TerminalFrameTest, WhatIsInThePapersColourShowsNothing) {
  screen.drawFilledBox(50, 40, 550, 310, 15);
  write(22, 1, "Ivan", 15);
  const CellFrame frame = terminalFrame(screen, kTextRows);

  for (int row = 3; row <= 19; ++row) {
    for (int column = 7; column <= 69; ++column) {
      EXPECT_EQ(frame.at(row, column).character, U' ') << "row " << row << " column " << column;
    }
  }
  EXPECT_EQ(frame.at(22, 1), (TerminalCell{U' ', kWhite, kWhite}));
}

TEST_F(TerminalFrameTest, ACharacterTheFontLacksShowsAsTheQuestionMarkItIsDrawnAs) {
  // Control characters would act on the terminal instead of showing.
  for (const char32_t character : {U'\x1b', U'\x07', U'\x9b', U'中'}) {
    screen.drawCharacter(1, 1, character, 1);
    EXPECT_EQ(terminalFrame(screen, kTextRows).at(1, 1).character, U'?') << static_cast<unsigned>(character);
  }
}

TEST_F(TerminalFrameTest, TheBandBelowTheTextGridIsReadWhenAsked) {
  screen.drawLine(0, 448, 7, 455, 4);
  const CellFrame frame = terminalFrame(screen, kPictureRows);

  ASSERT_EQ(frame.rows, kPictureRows);
  EXPECT_TRUE(frame.isGraphics(29, 1));
  EXPECT_EQ(frame.at(29, 1).character, U'⠑');
  EXPECT_FALSE(frame.isGraphics(29, 2)) << "a band cell with nothing drawn";
  EXPECT_EQ(frame.at(29, 2), (TerminalCell{U' ', kWhite, kWhite}));
}

TEST(RowsNeededTest, Row25IsNeededOnlyWhenSomethingStandsThere) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> draw;
    int rows;
  };
  const std::vector<Case> cases = {
      {"a blank screen", [](Screen&) {}, kTextRows - 1},
      {"text on every cell of rows 1-24",
       [](Screen& screen) {
         for (int row = 1; row < kTextRows; ++row) {
           for (int column = 1; column <= kTextColumns; ++column) screen.drawCharacter(row, column, U'Ж', 15);
         }
       },
       kTextRows - 1},
      {"a line on the last pixel line of row 24", [](Screen& screen) { screen.drawLine(0, 383, 639, 383, 4); },
       kTextRows - 1},
      {"a line on the first pixel line of the band", [](Screen& screen) { screen.drawLine(0, 400, 639, 400, 4); },
       kTextRows - 1},
      {"a blank written on row 25", [](Screen& screen) { screen.drawCharacter(kTextRows, 1, U' ', 4); }, kTextRows - 1},
      {"row 25 scrolled away",
       [](Screen& screen) {
         // Scrolling takes the letter up to row 24 and leaves row 25 empty, so having once been
         // written must not count.
         screen.drawCharacter(kTextRows, 1, U'Ж', 4);
         screen.scrollTextUp();
       },
       kTextRows - 1},
      {"a dot on the first pixel line of row 25", [](Screen& screen) { screen.drawLine(639, 384, 639, 384, 4); },
       kTextRows},
      {"a dot on the last pixel line of row 25", [](Screen& screen) { screen.drawLine(0, 399, 0, 399, 4); }, kTextRows},
      {"a character on row 25", [](Screen& screen) { screen.drawCharacter(kTextRows, 80, U'Ж', 4); }, kTextRows},
      {"a character on row 25 in colour 0, unseen but there",
       [](Screen& screen) { screen.drawCharacter(kTextRows, 40, U'Ж', 0); }, kTextRows},
  };
  for (const Case& test : cases) {
    Screen screen;
    test.draw(screen);
    EXPECT_EQ(rowsNeeded(screen), test.rows) << test.what;
  }
}

}  // namespace
}  // namespace numerology::testing
