/*
 * Draws text, pixels, lines and boxes on a Screen and checks what readCells makes of the pixels:
 * characters with ink and paper, or graphics cells shown in braille. The fixture holds the screen
 * and the glyph index passed to readCells, and its helpers turn UTF-8 into cells and back. A test
 * draws first, then takes a frame and looks into it by row and column, both counted from 1.
 */
#include "console/terminal/cell_reading.h"

#include <gtest/gtest.h>

#include <string_view>

#include "console/screen/utf8.h"

namespace numerology::testing {
namespace {

constexpr Rgb kWhite{255, 255, 255};

class CellReadingTest : public ::testing::Test {
 protected:
  CellReadingTest() { screen.setPaletteEntry(0, 255); }

  void write(int row, int column, std::string_view utf8, int colour) {
    // Decoding comes first because a column holds one character, not one byte: И takes two bytes
    // but moves the column by one.
    for (const char32_t character : decodeUtf8(utf8)) screen.drawCharacter(row, column++, character, colour);
  }

  std::string rowText(const CellFrame& frame, int row) const {
    std::string text;
    for (int column = 1; column <= kTextColumns; ++column) text += encodeUtf8(frame.at(row, column).character);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  Screen screen;
  GlyphIndex glyphs;
};

TEST_F(CellReadingTest, GlyphsReadBackAsTextInTheirInkOnThePaper) {
  write(1, 1, "ИМЯ: Ivan", 1);
  write(1, 20, "?", 12);
  const CellFrame frame = readCells(screen, kTextRows, glyphs);

  EXPECT_EQ(rowText(frame, 1), "ИМЯ: Ivan          ?");
  EXPECT_EQ(frame.at(1, 1).ink, screen.rgb(1));
  EXPECT_EQ(frame.at(1, 20).ink, screen.rgb(12));
  EXPECT_EQ(frame.at(1, 2).paper, kWhite);
  EXPECT_FALSE(frame.isGraphics(1, 1));
  EXPECT_FALSE(frame.isGraphics(1, 30)) << "an empty cell is a blank";
}

TEST_F(CellReadingTest, EachWordTakesTheScriptThatItsLettersShow) {
  // The font draws many Cyrillic capitals like Latin ones; a word shows in the
  // script that one of its letters can only be in, an undecided word in the
  // script of the nearest word that is decided.
  const char* rows[] = {
      "РАСЧЕТ ДЕВЯТИЗНАЧНОГО",
      "НАЖМИТЕ ENTER",
      "Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC .",
      "ПО АЛГОРИТМУ",
      "НА ТОТ ДОМ",
      "     НОВЫЙ  РАСЧЕТ ? (y/n)",
      "TOP CAT",
  };
  int row = 1;
  for (const char* text : rows) write(row++, 1, text, 1);
  const CellFrame frame = readCells(screen, kTextRows, glyphs);

  row = 1;
  for (const char* text : rows) EXPECT_EQ(rowText(frame, row++), text);
}

TEST_F(CellReadingTest, ACellThatIsNoGlyphIsGraphicsInBraille) {
  write(3, 7, "9", 1);
  screen.setPixel(6 * kCellWidth + 7, 2 * kCellHeight, 12);  // one pixel of another colour
  screen.drawLine(80, 48, 87, 55, 10);                           // a line through an empty cell
  const CellFrame frame = readCells(screen, kTextRows, glyphs);

  EXPECT_TRUE(frame.isGraphics(3, 7));
  EXPECT_TRUE(frame.isGraphics(4, 11));
  // A braille dot stands for 4x4 pixels here: the diagonal's first four pixels set the top left
  // dot, the next four the right dot of the second row.
  EXPECT_EQ(frame.at(4, 11).character, U'⠑');
  EXPECT_EQ(frame.at(4, 11).ink, screen.rgb(10));
}

TEST_F(CellReadingTest, AWhiteBoxOnWhiteShowsNothing) {
  screen.drawFilledBox(50, 40, 550, 310, 255);
  const CellFrame frame = readCells(screen, kTextRows, glyphs);

  // The box's edge x 50 lies in column 7, x 550 in column 69, and y 40 halves row 3, so partly
  // covered cells are checked too.
  for (int row = 3; row <= 19; ++row) {
    for (int column = 7; column <= 69; ++column) {
      EXPECT_EQ(frame.at(row, column).character, U' ') << "row " << row << " column " << column;
    }
  }
}

TEST_F(CellReadingTest, TheBandBelowTheTextGridIsReadWhenAsked) {
  screen.drawLine(0, 448, 7, 455, 4);
  const CellFrame frame = readCells(screen, kPictureRows, glyphs);

  ASSERT_EQ(frame.rows, kPictureRows);
  EXPECT_EQ(frame.at(29, 1).character, U'⠑');
}

}  // namespace
}  // namespace numerology::testing
