#include <array>
#include <string>

#include <gtest/gtest.h>

#include "tests/phases/expected_screens.h"
#include "tests/phases/graph_picture.h"
#include "tests/phases/headless_program.h"
#include "tests/phases/screen_expectations.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {

namespace {

using LifeDigits = std::array<int, 7>;

constexpr int kBottom = 310;

// The label rows beside the graph as the table of rows gives them: row 2 to 20.
const std::vector<ExpectedRow> kLabelRows = {
    {"", kNoInk},    {"   9", kBlue}, {"", kNoInk},    {"   8", kBlue}, {"", kNoInk},    {"   7", kBlue}, {"", kNoInk},
    {"   6", kBlue}, {"", kNoInk},    {"   5", kBlue}, {"   4", kBlue}, {"", kNoInk},    {"   3", kBlue}, {"", kNoInk},
    {"   2", kBlue}, {"", kNoInk},    {"   1", kBlue}, {"", kNoInk},    {"   0", kBlue},
};

const char* const kTitle = "   Гpафик Уровня Вашего предназначения (рейтинг)     ИМЯ:  ";

// The state the graph reads, left by the summary screen: the life code of the
// digits, born on 15.07 of 1985, and the text colour blue.
void prepareGraph(HeadlessProgram<>& run, const LifeDigits& digits, const std::string& name) {
  ProgramState& state = run.program.state;
  setBirth(state.birth, name, "15071985");
  state.life.yearNumber = 1985;
  for (std::size_t decade = 1; decade <= 7; ++decade)
    state.life.lifeDigit[decade] = static_cast<float>(digits[decade - 1]);
  run.console.setTextColor(kBlue);
}

// The graph as it stands while the closing input waits.
void drawGraph(HeadlessProgram<>& run, const LifeDigits& digits, const std::string& name = "Anna") {
  prepareGraph(run, digits, name);
  ASSERT_TRUE(waitsForKeys(run.program, lifeGraph));
}

// The label cells, columns 1 to 4, of rows 2 to 20, moved up by `higher`
// rows; those moved off the top are gone.
void expectLabels(const Screen& screen, int higher) {
  int row = 2 - higher;
  for (const ExpectedRow& label : kLabelRows) {
    if (row >= 1) {
      EXPECT_EQ(readCells(screen, row, 1, 4), asDrawn(label.text)) << "row " << row << "\n" << dumpScreen(screen);
      const std::vector<int> inks = rowColours(screen, row);
      for (std::size_t column = 0; column < 4; ++column) {
        EXPECT_TRUE(inks[column] == kNoInk || inks[column] == kBlue) << "row " << row << " column " << column + 1;
      }
    }
    ++row;
  }
}

TEST(LifeGraph, SegmentsRiseOrStayInLightRedAndFallInBlueOnTheGrid) {
  // case, the seven life digits
  struct Case {
    const char* name;
    LifeDigits digits;
  };
  const Case cases[] = {
      {"all levels 0", {0, 0, 0, 0, 0, 0, 0}},
      {"0 then 270, level at the top, 270 then 0", {0, 9, 9, 0, 0, 0, 0}},
      {"equal neighbours on a grid line", {3, 3, 3, 3, 3, 3, 3}},
      {"the whole height up and down", {9, 0, 9, 0, 9, 0, 9}},
      {"every step of one digit", {1, 2, 3, 4, 3, 2, 1}},
      {"15.07.1985", {5, 9, 3, 1, 9, 9, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessProgram run;
    drawGraph(run, c.digits);
    EXPECT_EQ(graphFaults(run.console.screen(), levelsOf(c.digits)), "");
  }
}

TEST(LifeGraph, DecadeOneAtLevelZeroStaysWhiteOnTheBottomEdge) {
  HeadlessProgram run;
  drawGraph(run, {0, 0, 0, 0, 0, 0, 0});
  const Screen& screen = run.console.screen();
  for (int x = 50; x <= 550; ++x) {
    EXPECT_EQ(screen.pixel(x, kBottom), x < 100 ? kWhite : kLightRed) << "x " << x;
  }
}

TEST(LifeGraph, ARiseFromZeroToTheTopRunsFromTheBottomEdgeToTheTopEdge) {
  HeadlessProgram run;
  drawGraph(run, {0, 9, 9, 9, 9, 9, 9});
  const Screen& screen = run.console.screen();
  EXPECT_EQ(screen.pixel(100, kBottom), kLightRed);
  // The top end lies under a dash of the vertical line x = 150; the steps
  // before it show.
  int topmost = kBottom;
  for (int y = 40; y <= kBottom; ++y) {
    for (int x = 100; x <= 150; ++x) {
      if (screen.pixel(x, y) == kLightRed) topmost = std::min(topmost, y);
    }
  }
  EXPECT_LE(topmost, 43);
}

TEST(LifeGraph, AFallFromTheTopToTheBottomIsBlueAllTheWay) {
  HeadlessProgram run;
  drawGraph(run, {9, 0, 9, 9, 9, 9, 9});
  const Screen& screen = run.console.screen();
  int topmost = kBottom;
  int lowest = 40;
  for (int y = 40; y <= kBottom; ++y) {
    for (int x = 100; x <= 150; ++x) {
      if (screen.pixel(x, y) != kBlue) continue;
      topmost = std::min(topmost, y);
      lowest = std::max(lowest, y);
    }
  }
  EXPECT_LE(topmost, 43);
  EXPECT_GE(lowest, 306);
}

TEST(LifeGraph, GridDashesCoverALevelSegmentAndItsGapsLeaveItRed) {
  // Level 90 lies on the grid line y = 220.
  HeadlessProgram run;
  drawGraph(run, {3, 3, 3, 3, 3, 3, 3});
  const Screen& screen = run.console.screen();
  for (int x = 100; x <= 550; ++x) {
    EXPECT_EQ(screen.pixel(x, 220), gridColourAt(x, 220) == -1 ? kLightRed : kLightGreen) << "x " << x;
  }
}

TEST(LifeGraph, GridLinesAreDashedFromTheirStartPoints) {
  HeadlessProgram run;
  drawGraph(run, {0, 0, 0, 0, 0, 0, 0});
  const Screen& screen = run.console.screen();
  // Each line sets the pixels of its dashes, counted from its start point;
  // between the lines that cross it, every other pixel stays white.
  // y = 280 with C0C0 from x = 50: 50, 51, 58, 59, ... 546, 547.
  for (int x = 50; x <= 550; ++x) {
    const bool crossing = x >= 75 && x <= 525 && x % 25 == 0;
    if ((x - 50) % 8 < 2) {
      EXPECT_EQ(screen.pixel(x, 280), kLightGreen) << "x " << x;
    } else if (!crossing) {
      EXPECT_EQ(screen.pixel(x, 280), kWhite) << "x " << x;
    }
  }
  // The yellow line y = 175 with CCCC; every vertical line has a gap there.
  for (int x = 50; x <= 550; ++x) {
    EXPECT_EQ(screen.pixel(x, 175), (x - 50) % 4 < 2 ? kYellow : kWhite) << "x " << x;
  }
  // x = 75 with C000, drawn down from y = 40: 40, 41, 56, 57, ... 296, 297.
  for (int y = 40; y < kBottom; ++y) {
    const bool crossing = y == 175 || (y <= 280 && (kBottom - y) % 30 == 0);
    if ((y - 40) % 16 < 2) {
      EXPECT_EQ(screen.pixel(75, y), kLightGreen) << "y " << y;
    } else if (!crossing) {
      EXPECT_EQ(screen.pixel(75, y), kWhite) << "y " << y;
    }
  }
  // x = 100 with CCCC: 40, 41, 44, 45, ... 304, 305.
  for (int y = 40; y < kBottom; ++y) {
    const bool crossing = y == 175 || (y <= 280 && (kBottom - y) % 30 == 0);
    if ((y - 40) % 4 < 2) {
      EXPECT_EQ(screen.pixel(100, y), kLightGreen) << "y " << y;
    } else if (!crossing) {
      EXPECT_EQ(screen.pixel(100, y), kWhite) << "y " << y;
    }
  }
}

TEST(LifeGraph, WritesItsTextRowsInBlueAroundTheFrame) {
  HeadlessProgram run;
  drawGraph(run, {5, 9, 3, 1, 9, 9, 2}, "ABCDEFGHIJKLMNOPQRST");
  const Screen& screen = run.console.screen();
  expectRows(screen, 1, {{std::string(kTitle) + "ABCDEFGHIJKLMNOPQRST", kBlue}, {"", kNoInk}});
  expectLabels(screen, 0);
  expectRows(screen, 21,
             {{"      0     10    20    30    40     50    60    70     80    90   Возраст", kBlue},
              {"    1985  Кpасным-восходящий пеpиод-пpогpессия, синим нисходящий-pегpессия", kBlue},
              {"   Год рождения      Дата рождения: 1  5 . 0  7     ИМЯ: ABCDEFGHIJKLMNOPQRST", kBlue},
              {kPrompt, kBlue},
              {"", kNoInk}});
}

TEST(LifeGraph, LongNamesMoveTheTextButNotTheDrawing) {
  // length of the name, rows the labels stand above their levels, text of row 1
  struct Case {
    std::size_t nameLength;
    int labelsHigher;
    std::string firstRow;
  };
  const std::string title(kTitle);
  const Case cases[] = {
      {20, 0, title + std::string(20, 'a')},
      // The name fills row 1 to column 80: that row leaves the top.
      {21, 0, ""},
      // The name moves to row 2, which becomes row 1.
      {22, 0, std::string(22, 'a')},
      // From here the birth-data row also takes more rows.
      {23, 1, ""},
      {80, 2, "   9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a name of " << c.nameLength);
    HeadlessProgram run;
    drawGraph(run, {5, 9, 3, 1, 9, 9, 2}, std::string(c.nameLength, 'a'));
    const Screen& screen = run.console.screen();
    EXPECT_EQ(readCells(screen, 1, 1, 80), asDrawn(c.firstRow)) << dumpScreen(screen);
    expectLabels(screen, c.labelsHigher);
    EXPECT_EQ(run.console.cursorRow(), 24);
    EXPECT_EQ(readRow(screen, 24), asDrawn(kPrompt));
  }
}

TEST(LifeGraph, TheLineEndOfTheClosingInputMovesTheScreenUpOneRow) {
  HeadlessProgram typing;
  prepareGraph(typing, {5, 9, 3, 1, 9, 9, 2}, "Anna");
  typing.backend.type("12");
  ASSERT_TRUE(waitsForKeys(typing.program, lifeGraph));
  const Screen before = typing.console.screen();

  HeadlessProgram run;
  prepareGraph(run, {5, 9, 3, 1, 9, 9, 2}, "Anna");
  run.backend.typeLine("12");
  EXPECT_EQ(lifeGraph(run.program), RunPhase::FinalReport);
  const Screen& after = run.console.screen();
  int moved = 0;
  for (int y = 0; y < 384; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) moved += after.pixel(x, y) == before.pixel(x, y + 16) ? 1 : 0;
  }
  EXPECT_EQ(moved, 384 * kScreenWidth);
  EXPECT_EQ(readRow(after, 23), asDrawn("? 12"));
  EXPECT_EQ(readRow(after, 24), "");
}

}  // namespace

}  // namespace numerology::testing
