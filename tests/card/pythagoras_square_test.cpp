/*
 * Checks the three by three square of digit counts in the forms a reading gives it: the
 * PythagorasSquare value, the JSON, the text and the picture. Each entry of kCases holds one date
 * with the expected result for these forms, and the tests run a reading for the date and compare.
 * tableCells reads the table back from lines of characters, whether they come from the text or
 * from the pixels of a screen, so both are held to the same cells. The last tests set an
 * EnergyCode by hand to reach totals and counts that the dates do not give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_json.h"
#include "card/card_text.h"
#include "card/pythagoras_square.h"
#include "card/reading_card.h"
#include "card/square_screen.h"
#include "console/colours.h"
#include "tests/support/screen_reader.h"

namespace numerology {
namespace {

using Cells = std::array<std::array<std::string_view, 3>, 3>;

// The square of a date in each of the card's forms.
struct SquareCase {
  DateDigits date;
  Cells cells;                     // rows 1 4 7, 2 5 8, 3 6 9; "" for a digit not counted
  std::string_view json;           // the "grid" and "gridLines" lines
  std::string_view textCounts;     // the text's three lines of counts, their dashes in one column
  std::string_view pictureCounts;  // the picture's, each dash right after its counts
};

// The totals follow from the counts. In the first case the row 1-4-7 holds 2 + 1 + 2 = 5, the
// column 1-2-3 holds 2 + 0 + 2 = 4, and the diagonal 1-5-9 holds 2 + 2 + 2 = 6. The second case
// has totals of two digits, which shift the numbers that follow them.
const SquareCase kCases[] = {
    // 15.07.1985: counts 2 0 2 1 2 1 2 1 2.
    {{1, 5, 0, 7, 1, 9, 8, 5},
     {{{"11", "4", "77"}, {"", "55", "8"}, {"33", "6", "99"}}},
     "  \"grid\": [[\"11\", \"4\", \"77\"], [\"\", \"55\", \"8\"], [\"33\", \"6\", \"99\"]],\n"
     "  \"gridLines\": {\"rows\": [5, 3, 5], \"columns\": [4, 4, 5], \"diagonals\": [6, 6]},\n",
     " 5  3  5     - строки 1-4-7, 2-5-8, 3-6-9\n"
     " 4  4  5     - столбцы 1-2-3, 4-5-6, 7-8-9\n"
     " 6  6        - диагонали 1-5-9, 3-5-7\n",
     " 5  3  5     - строки 1-4-7, 2-5-8, 3-6-9\n"
     " 4  4  5     - столбцы 1-2-3, 4-5-6, 7-8-9\n"
     " 6  6     - диагонали 1-5-9, 3-5-7\n"},
    // 11.11.1115: counts 10 1 1 0 1 0 0 0 0, ten ones in one cell and six
    // cells empty.
    {{1, 1, 1, 1, 1, 1, 1, 5},
     {{{"1111111111", "", ""}, {"2", "5", ""}, {"3", "", ""}}},
     "  \"grid\": [[\"1111111111\", \"\", \"\"], [\"2\", \"5\", \"\"], [\"3\", \"\", \"\"]],\n"
     "  \"gridLines\": {\"rows\": [10, 2, 1], \"columns\": [12, 1, 0], \"diagonals\": [11, 2]},\n",
     " 10  2  1     - строки 1-4-7, 2-5-8, 3-6-9\n"
     " 12  1  0     - столбцы 1-2-3, 4-5-6, 7-8-9\n"
     " 11  2        - диагонали 1-5-9, 3-5-7\n",
     " 10  2  1     - строки 1-4-7, 2-5-8, 3-6-9\n"
     " 12  1  0     - столбцы 1-2-3, 4-5-6, 7-8-9\n"
     " 11  2     - диагонали 1-5-9, 3-5-7\n"},
};

// Names the date in failure messages: 15.07.1985 is written as 15071985.
std::string written(const DateDigits& date) {
  std::string text;
  for (const int digit : date) text += std::to_string(digit);
  return text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Without this a text of blanks only would go on to substr with npos as its start, which throws.
  // Padding between the bars is such a text.
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The cells of each table line that holds any, split at the bar, as a reader
// of the table would copy them: "—" for an empty cell, nothing for padding.
std::vector<std::vector<std::string>> tableCells(const std::vector<std::string>& lines, std::string_view bar,
                                                 std::string_view dash) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines) {
    const std::size_t first = line.find(bar);
    // The bar must be the first character that is not a blank. Borders begin with a corner or a
    // tee and other lines with text, so they are left out.
    if (first == std::string::npos || first != line.find_first_not_of(' ')) continue;
    std::vector<std::string> cells;
    // Steps by the size of the bar, not by 1, because the bar may take several bytes: "│" has
    // three in UTF-8. Whatever follows the last bar is no cell and is dropped.
    for (std::size_t at = first + bar.size(); at < line.size();) {
      const std::size_t next = line.find(bar, at);
      if (next == std::string::npos) break;
      cells.push_back(trimmed(std::string_view(line).substr(at, next - at)));
      at = next + bar.size();
    }
    // The picture's cells are three rows high, and the rows without digits hold only blanks
    // between the bars. A digit not counted still shows a dash, so a row of three such digits is
    // not taken for padding.
    const bool padding = std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); });
    if (!padding) rows.push_back(cells);
  }
  // The dashes become empty only now, after the padding is gone; done earlier, a row of three
  // dashes would have been dropped as well.
  for (auto& row : rows) {
    for (std::string& cell : row) {
      if (cell == dash) cell = "";
    }
  }
  return rows;
}

// Copies the cells into the type that tableCells returns, so that one EXPECT_EQ compares the whole
// table, the number of rows included.
std::vector<std::vector<std::string>> expectedRows(const Cells& cells) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : cells) rows.push_back({std::string(row[0]), std::string(row[1]), std::string(row[2])});
  return rows;
}

// Checks the square before any form of it is printed, so a failure here points to the counting and
// not to the layout.
TEST(PythagorasSquare, HoldsEachCountAsItsDigitRepeatedWithTheCountsAlongItsLines) {
  const ReadingCard card = runReading("Anna", kCases[0].date);
  const PythagorasSquare square = pythagorasSquare(card.state.energy);
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column)
      EXPECT_EQ(square.cells[row][column], kCases[0].cells[row][column]);
  }
  EXPECT_EQ(square.rowCounts, (std::array<int, 3>{5, 3, 5}));
  EXPECT_EQ(square.columnCounts, (std::array<int, 3>{4, 4, 5}));
  EXPECT_EQ(square.diagonalCounts, (std::array<int, 2>{6, 6}));
}

TEST(PythagorasSquare, JsonHoldsTheGridAndItsLines) {
  for (const SquareCase& row : kCases) {
    const std::string json = readingJson(runReading("Anna", row.date).state);
    // The line break in front makes the match begin at the start of a line, and as the expected
    // string holds both lines, "gridLines" must directly follow "grid".
    EXPECT_NE(json.find("\n" + std::string(row.json)), std::string::npos) << written(row.date) << "\n" << json;
  }
}

TEST(PythagorasSquare, TextShowsEachRowOfTheSquareOnALineOfItsOwn) {
  for (const SquareCase& row : kCases) {
    const std::string text = readingText(runReading("Anna", row.date));
    const std::vector<std::string> square = lines(text);
    EXPECT_EQ(tableCells(square, "│", "—"), expectedRows(row.cells)) << written(row.date) << "\n" << text;
    // The corner and line break in front tie the counts to the table: they must start on the line
    // right below its bottom border.
    EXPECT_NE(text.find("┘\n" + std::string(row.textCounts)), std::string::npos) << written(row.date) << "\n" << text;
  }
}

// The rows of the screen as read back from its pixels.
std::vector<std::string> shownRows(const Screen& screen) {
  std::vector<std::string> rows;
  // Screen rows count from 1 and the vector from 0, so rows[0] is screen row 1.
  for (int row = 1; row <= kTextRows; ++row) rows.push_back(testing::readRow(screen, row));
  return rows;
}

TEST(PythagorasSquare, ThePictureShowsTheSquareInTheProgramsFontAndColours) {
  for (const SquareCase& row : kCases) {
    const ReadingCard card = runReading("Anna", row.date);
    const Screen screen = squareScreen(card.state, card.summaryScreen.screen);
    const std::vector<std::string> rows = shownRows(screen);
    // What is read from pixels is compared with text put through asDrawn, so the bar and the dash
    // that tableCells looks for are converted too.
    EXPECT_EQ(tableCells(rows, testing::asDrawn("│"), testing::asDrawn("—")), expectedRows(row.cells))
        << written(row.date) << "\n"
        << testing::dumpScreen(screen);
    EXPECT_EQ(rows[0], testing::asDrawn("********************  КВАДРАТ  ПИФАГОРА  **********************************"));
    // The square's picture is made from the summary screen and has to show the same second row.
    EXPECT_EQ(rows[1], testing::readRow(card.summaryScreen.screen, 2)) << "the birth date and the name";
    // The table in blue from row 5, each cell three rows high, and the
    // counts below it in light red, each dash right after its numbers.
    for (int table = 5; table <= 17; ++table) EXPECT_EQ(testing::rowColour(screen, table), kBlue) << "row " << table;
    // The table takes 13 rows, three cells of three rows and four borders, which is 5 to 17. The
    // counts follow on rows 18 to 20, at indexes 17 to 19 of rows.
    const std::vector<std::string> counts = lines(std::string(row.pictureCounts));
    for (int at = 0; at < 3; ++at) {
      EXPECT_EQ(rows[static_cast<std::size_t>(17 + at)], testing::asDrawn(counts[static_cast<std::size_t>(at)]));
      EXPECT_EQ(testing::rowColour(screen, 18 + at), kLightRed) << "row " << 18 + at;
    }
    // The picture must keep the summary's palette entry by entry, as the colour numbers checked
    // above get their actual colours from it.
    for (int index = 0; index < kPaletteSize; ++index) {
      EXPECT_EQ(screen.rgb(index), card.summaryScreen.screen.rgb(index)) << "palette entry " << index;
    }
  }
}

TEST(PythagorasSquare, ThePictureKeepsItsHeadingWithTheLongestName) {
  const std::string name(255, 'N');
  const ReadingCard card = runReading(name, kCases[0].date);
  const Screen screen = squareScreen(card.state, card.summaryScreen.screen);
  // The name takes rows 3 to 6, so the counts end on row 24, the last that
  // holds text.
  EXPECT_EQ(testing::readRow(screen, 1),
            testing::asDrawn("********************  КВАДРАТ  ПИФАГОРА  **********************************"));
  // 255 letters fill three rows of 80 and leave 15 for the fourth, which is row 6.
  EXPECT_EQ(testing::readRow(screen, 6), std::string(15, 'N'));
  EXPECT_EQ(testing::readRow(screen, 24), testing::asDrawn(" 6  6     - диагонали 1-5-9, 3-5-7"));
  EXPECT_EQ(testing::readRow(screen, 25), "");
}

TEST(PythagorasSquare, TheTextPutsTheDashesOfAllThreeCountLinesInOneColumn) {
  // Ones, fours and sevens only: the first row's total has two digits, the
  // columns' totals one each, and the diagonals are one total shorter.
  EnergyCode energy;
  // The row 1-4-7 comes to 4 + 3 + 3 = 10 and the other rows to 0. The columns give 4, 3 and 3;
  // the diagonal 1-5-9 gives 4 and the diagonal 3-5-7 gives 3.
  energy.energyCount[1] = 4;
  energy.energyCount[4] = 3;
  energy.energyCount[7] = 3;
  const PythagorasSquare square = pythagorasSquare(energy);
  // The longest list, " 10  0  0", is 9 characters and gets 5 blanks. The others, of 8 and 5
  // characters, get 6 and 9, so each dash comes after 14 characters.
  const std::vector<std::string> aligned = squareLineCounts(square, CountsDashes::InOneColumn);
  EXPECT_EQ(aligned, (std::vector<std::string>{" 10  0  0     - строки 1-4-7, 2-5-8, 3-6-9",
                                               " 4  3  3      - столбцы 1-2-3, 4-5-6, 7-8-9",
                                               " 4  3         - диагонали 1-5-9, 3-5-7"}));
  // Here five blanks follow the last count whatever the length of the list, so the dashes do not
  // line up.
  const std::vector<std::string> afterTheCounts = squareLineCounts(square, CountsDashes::AfterTheCounts);
  EXPECT_EQ(afterTheCounts, (std::vector<std::string>{" 10  0  0     - строки 1-4-7, 2-5-8, 3-6-9",
                                                      " 4  3  3     - столбцы 1-2-3, 4-5-6, 7-8-9",
                                                      " 4  3     - диагонали 1-5-9, 3-5-7"}));
}

TEST(PythagorasSquare, TakesEveryWholeCountUpTo16AndRefusesAnyOther) {
  EnergyCode energy;
  energy.energyCount[9] = 16;
  // Digits run down the columns of the array, three to a column, so 9 is in the last row and last
  // column.
  EXPECT_EQ(pythagorasSquare(energy).cells[2][2], std::string(16, '9'));
  // One value for each way to be wrong: below 0, not whole, above 16, not a number and infinite.
  // NaN compares false with everything, so a check that only asks whether a count is too low or
  // too high would let it through.
  for (const float count :
       {-1.0F, 0.5F, 17.0F, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // Only digit 4 changes. Digit 9 keeps its 16, which was accepted above, so the refusal comes
    // from the new value.
    energy.energyCount[4] = count;
    EXPECT_THROW(pythagorasSquare(energy), std::logic_error) << count;
  }
}

}  // namespace
}  // namespace numerology
