/*
 * Follows one typical reading from the summary through the graph to the final report and the end
 * of the run. typeTypicalRun queues the keys up to a chosen stage, and the program then runs until
 * they are used up, which leaves the screen of that stage to be compared. Two backends record the
 * presented pictures along the way: one keeps times and last rows to measure the pauses of the
 * report, the other keeps the screens to compare their text cells with their pixels.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/utf8.h"
#include "tests/phases/expected_screens.h"
#include "tests/phases/graph_picture.h"
#include "tests/phases/headless_program.h"
#include "tests/phases/screen_expectations.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {

namespace {

// A headless backend that notes, for each picture it is given, when it was
// given and the last row with text on it.
class WatchedBackend : public HeadlessBackend {
 public:
  struct Frame {
    double time;
    int lastRow;
  };

  void present(const Screen& screen, const InputCursor& cursor) override {
    HeadlessBackend::present(screen, cursor);
    // Frames stay in the order they were given. The report test relies on this when it takes the
    // first frame that reaches a row as the moment a stage appears.
    frames_.push_back({now(), lastInkedRow(screen)});
  }
  const std::vector<Frame>& frames() const { return frames_; }

 private:
  std::vector<Frame> frames_;
};

// A headless backend that keeps every picture it is given that differs from the one before.
class KeepingBackend : public HeadlessBackend {
 public:
  void present(const Screen& screen, const InputCursor& cursor) override {
    HeadlessBackend::present(screen, cursor);
    // Only the last kept screen is compared, so a picture presented again and again is stored
    // once, while one that returns after a different picture is stored again.
    if (screens_.empty() || screens_.back() != screen) screens_.push_back(screen);
  }
  const std::vector<Screen>& screens() const { return screens_; }

 private:
  std::vector<Screen> screens_;
};

// The first text cell of a screen that does not say what its pixels show,
// read back from the pixels, or "": every cell that is not drawn over must
// show its character's glyph in its colour. Ink of colour 0 does not show.
std::string firstCellUnlikeItsPixels(const Screen& screen) {
  for (int row = 1; row <= kTextRows; ++row) {
    std::u32string read = decodeUtf8(readRow(screen, row));
    // The row as read may end before column 80 is reached, so blanks fill it up and every column
    // has a character to compare.
    read.resize(kTextColumns, U' ');
    const std::vector<int> inks = rowColours(screen, row);
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = screen.cell(row, column);
      // Graphics have changed the pixels of such a cell, so its character no longer tells what is
      // visible there.
      if (cell.drawnOver) continue;
      // The character takes the same way through asDrawn as expected texts do, so the comparison
      // is with the form that is read back from the pixels.
      const std::u32string drawn = decodeUtf8(asDrawn(encodeUtf8(cell.character)));
      const char32_t shown = drawn.empty() || cell.colour == 0 ? U' ' : drawn.front();
      // A blank has no ink whatever colour its cell holds, so a blue space is expected to read as
      // -1.
      const int ink = shown == U' ' ? -1 : cell.colour;
      const auto at = static_cast<std::size_t>(column - 1);
      if (read[at] != shown || inks[at] != ink) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": the cell holds " +
               encodeUtf8(cell.character) + " in " + std::to_string(cell.colour) + ", the pixels show " +
               encodeUtf8(read[at]) + " in " + std::to_string(inks[at]);
      }
    }
  }
  return "";
}

// Tells screens with graphics from pure text screens. One such cell is enough.
bool anyCellDrawnOver(const Screen& screen) {
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      if (screen.cell(row, column).drawnOver) return true;
    }
  }
  return false;
}

// The closing Enter of the graph comes at this time, so that the final report
// starts there.
constexpr double kGraphLeftAt = 10;

// How far the keys of the typical run go.
enum class Stage { GraphQuestion, GraphInput, NewCalculationQuestion, End };

// The typical run: Ivan Petrov, born 15.07.1985, who asks for the graph and
// then neither a new calculation nor a repeat.
void typeTypicalRun(HeadlessBackend& backend, Stage stage) {
  // The stages build on each other: each return leaves the program waiting for the next answer,
  // and a later stage types all the keys of the earlier ones first.
  typeReading(backend, "Ivan Petrov", "15071985");
  if (stage == Stage::GraphQuestion) return;
  backend.typeLine("y");
  if (stage == Stage::GraphInput) return;
  // Fixes the time of the closing Enter, so that the pauses of the report can be measured from a
  // known start.
  backend.typeFrom(kGraphLeftAt);
  backend.press(Key::Kind::Enter);
  if (stage == Stage::NewCalculationQuestion) return;
  // The first "n" declines a new calculation, the second the repeat.
  backend.typeLine("n");
  backend.typeLine("n");
}

TEST(TypicalRun, TheSummaryShowsTheCodesOf15July1985) {
  HeadlessProgram run;
  typeTypicalRun(run.backend, Stage::GraphQuestion);
  ASSERT_TRUE(runsOutOfKeys(run.program));
  // 2991395 is 1507 times 1985. The life-code row below shows its digits from the units up: 5 9 3
  // 1 9 9 2.
  EXPECT_EQ(run.program.state.life.lifeProduct, 2991395);
  // All 25 rows are listed, the blank ones too, so stray text anywhere on the screen fails the
  // test.
  expectRows(run.console.screen(), 1,
             {{"********************  РЕЗУЛЬТАТ  РАСЧЕТА  *********************************", kBlue},
              {"  ДАТА РОЖДЕНИЯ   1  5 . 0  7   1  9  8  5     ИМЯ: Ivan Petrov", kBlue},
              {kSummaryRule, kBlue},
              {" 1  2  3  4  5  6  7  8  9     - Виды энергий", kLightMagenta},
              {" 2  0  2  1  2  1  2  1  2     - Девятизначный код", kBlue},
              {" 9 - Число рождения", kLightRed},
              {" 13 - ое Воплощение", kLightRed},
              {kSummaryRule, kLightRed},
              {" 5  9  3  1  9  9  2     - 7-ми значный код", kBlue},
              {" 1  2  3  4  5  6  7     - десятилетия ( 10,20,30.. лет)", kBlue},
              {kSummaryRule, kLightMagenta},
              {" 1 - Собственная энергия (энергия характера)  %  (Энергия здоровья)", kLightMagenta},
              {" 2 - Энергия от природы, биоэнергия  %  (Чувствительность, сексуальность)", kLightMagenta},
              {" 3 - Энергия космоса,            %     Организованность", kLightMagenta},
              {" 4 - Энергия здоровья,           %     Адаптация", kLightMagenta},
              {" 5 - Энергия интуиции,           %     Интуиция, тонкая энергия", kLightMagenta},
              {" 6 - Энергия работоспособности, заземленность   %   Расчетливость, логика", kLightMagenta},
              {" 7 - Энергия таланта,            %     Святость", kLightMagenta},
              {" 8 - Энергия обязательности,     %     Карма", kLightMagenta},
              {" 9 - Энергия ума                 %     Энергия ума", kLightMagenta},
              {kSummaryRule, kLightMagenta},
              {kGraphQuestion, kBlue},
              {kPrompt, kBlue},
              {"", kNoInk},
              {"", kNoInk}});
  EXPECT_TRUE(run.player.idle()) << "one six: no phrase";
}

TEST(TypicalRun, TheGraphDrawsTheTenLevelsOfTheLifeCode) {
  HeadlessProgram run;
  typeTypicalRun(run.backend, Stage::GraphInput);
  ASSERT_TRUE(runsOutOfKeys(run.program));
  // Each level is 30 times a digit of the life code, units first: 5 gives 150, 9 gives 270, 3
  // gives 90. After the seventh digit the code starts over, so decades 8 to 10 repeat 150, 270,
  // 90.
  const DecadeLevels levels = {150, 270, 90, 30, 270, 270, 60, 150, 270, 90};
  for (std::size_t decade = 1; decade <= 10; ++decade) {
    // decadeLevel is used from index 1, the expected list from 0.
    EXPECT_EQ(run.program.state.decadeLevel[decade], static_cast<float>(levels[decade - 1])) << "decade " << decade;
  }
  const Screen& screen = run.console.screen();
  EXPECT_EQ(graphFaults(screen, levels), "");
  expectRows(screen, 1,
             {{"   Гpафик Уровня Вашего предназначения (рейтинг)     ИМЯ:  Ivan Petrov", kBlue}, {"", kNoInk}});
  // The labels, columns 1 to 4 of rows 3 to 20, each on the row of its level.
  const std::vector<std::string> labels = {"   9", "", "   8", "", "   7", "", "   6", "", "   5",
                                           "   4", "", "   3", "", "   2", "", "   1", "", "   0"};
  // The 18 entries cover rows 3 to 20. Labels stand two rows apart except 5 and 4, which are on
  // the neighbouring rows 11 and 12.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int row = 3 + static_cast<int>(i);
    // Only the label columns are read, because the drawing shares these rows and would not read as
    // text.
    EXPECT_EQ(readCells(screen, row, 1, 4), labels[i]) << "row " << row << "\n" << dumpScreen(screen);
  }
  expectRows(screen, 21,
             {{"      0     10    20    30    40     50    60    70     80    90   Возраст", kBlue},
              {"    1985  Кpасным-восходящий пеpиод-пpогpессия, синим нисходящий-pегpессия", kBlue},
              {"   Год рождения      Дата рождения: 1  5 . 0  7     ИМЯ: Ivan Petrov", kBlue},
              {kPrompt, kBlue},
              {"", kNoInk}});
}

TEST(TypicalRun, TheFinalReportShowsTheBalanceInThreeStagesThenTheEndQuestion) {
  HeadlessProgram<WatchedBackend> run;
  typeTypicalRun(run.backend, Stage::NewCalculationQuestion);
  ASSERT_TRUE(runsOutOfKeys(run.program));
  // The shares follow from the nine-digit code 2 0 2 1 2 1 2 1 2. Will adds places 1, 4 and 7 to
  // 5, soul places 2, 5 and 8 to 3, reason places 3, 6 and 9 to 5. Of the total of 13 that makes
  // 38, 23 and 38 percent in whole numbers, which add up to 99, not 100.
  expectRows(run.console.screen(), 1,
             {{std::string(69, '*'), kBlue},
              {"  РЕЗУЛЬТАТЫ РАСЧЕТА :   ", kBlue},
              {"  ИМЯ:  Ivan Petrov", kLightRed},
              {"  Дата, месяц и год рождения: 1  5 . 0  7 . 1  9  8  5", kLightRed},
              {"  13  - ое Воплощение", kLightRed},
              {"  9   - Число pождения", kLightRed},
              {" ", kNoInk},
              {"   1  2  3  4  5  6  7  8  9  -  Виды энеpгий", kBlue},
              {"   2  0  2  1  2  1  2  1  2  -  Девятизначный энеpгетический код", kLightRed},
              {" ", kNoInk},
              {"  СООТНОШЕНИЕ : ВОЛЯ/ДУША/РАЗУМ", kBlue},
              {"  ВОЛЯ=СОБСТВЕННАЯ ЭНЕРГИЯ+ЭНЕРГИЯ ЗДОРОВЬЯ+ЭНЕРГИЯ ТАЛАНТА", kBlue},
              {"  ДУША=БИОЭНЕРГИЯ+ИНТУИЦИЯ+КАРМА", kLightRed},
              {"  РАЗУМ=ЭНЕРГИЯ КОСМОСА+ЗАЗЕМЛЕННОСТЬ+ЭНЕРГИЯ УМА   ", kLightGreen},
              {"  ", kNoInk},
              {"   38 % - ВОЛЯ  -  5  - ЦЕЛЕУСТРЕМЛЕННОСТЬ", kBlue},
              {"   23 % - ДУША  -  3  - ОТНОШЕНИЕ К СЕМЬЕ", kLightRed},
              {"   38 % - РАЗУМ -  5  - СТАБИЛЬНОСТЬ", kLightGreen},
              {"  ", kNoInk},
              {"    Расшифровку кодов можно прочитать в книге Л.Тервина Знаменик", kBlue},
              {"    Судьбы, или Календаpь жизни. Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC .", kBlue},
              {"  ", kNoInk},
              {kNewCalculationQuestion, kBlue},
              {kPrompt, kBlue},
              {"", kNoInk}});

  // When each stage first shows: the pictures from the graph's closing Enter on.
  double formulasShown = -1;
  // A stage that never shows keeps its -1 and so fails the time checks below.
  double balanceShown = -1;
  for (const WatchedBackend::Frame& frame : run.backend.frames()) {
    // Earlier pictures belong to the summary and the graph, whose rows would be mistaken for
    // stages of the report.
    if (frame.time < kGraphLeftAt) continue;
    if (frame.time == kGraphLeftAt) {
      EXPECT_EQ(frame.lastRow, 12) << "lines 1 to 12 appear at once";
    }
    // Only the first picture that reaches row 13 counts. Its last inked row shows whether the
    // whole group came at once: a line written alone would give 13.
    if (formulasShown < 0 && frame.lastRow >= 13) {
      formulasShown = frame.time;
      EXPECT_EQ(frame.lastRow, 14) << "lines 13 to 15 appear together; 15 is blank";
    }
    if (balanceShown < 0 && frame.lastRow >= 16) {
      balanceShown = frame.time;
      EXPECT_EQ(frame.lastRow, 21) << "lines 16 to 22 appear together; 22 is blank";
    }
  }
  // Each pause waits 18 changes of the tick count, 18.2065 to the second;
  // the first change comes within a tick.
  constexpr double kTick = 1 / 18.2065;
  // The Enter falls somewhere within a tick, so the first pause may be up to one tick short of 18:
  // between 0.934 and 0.989 seconds.
  EXPECT_GT(formulasShown - kGraphLeftAt, 17 * kTick);
  EXPECT_LE(formulasShown - kGraphLeftAt, 18 * kTick);
  // The second pause starts on the tick change that ended the first, so it lasts the full 18
  // ticks. The tolerance only takes up floating-point rounding.
  EXPECT_NEAR(balanceShown - formulasShown, 18 * kTick, 1e-9);
  // The state holds the whole number too, not 5 / 13 as 38.46.
  EXPECT_EQ(run.program.state.balance.willPercent, 38);
}

TEST(TypicalRun, EveryCellThatIsNotDrawnOverHoldsWhatItsPixelsShow) {
  HeadlessProgram<KeepingBackend> run;
  typeTypicalRun(run.backend, Stage::End);
  EXPECT_EQ(runLoop(run.program), 0);
  int screensWithGraphics = 0;
  for (const Screen& screen : run.backend.screens()) {
    // Stops at the first screen that differs, since later screens may carry the same cell and
    // would only repeat the message.
    ASSERT_EQ(firstCellUnlikeItsPixels(screen), "") << dumpScreen(screen);
    screensWithGraphics += anyCellDrawnOver(screen) ? 1 : 0;
  }
  // These two counts keep the check above from passing emptily: if every cell were marked as drawn
  // over, no cell would be compared at all.
  EXPECT_GT(screensWithGraphics, 0) << "the graph's cells are drawn over";
  EXPECT_LT(screensWithGraphics, static_cast<int>(run.backend.screens().size())) << "the other screens are text";
}

TEST(TypicalRun, EndsWithStatusZeroWhenNeitherANewCalculationNorARepeatIsWanted) {
  HeadlessProgram run;
  typeTypicalRun(run.backend, Stage::End);
  EXPECT_EQ(runLoop(run.program), 0);
  // All keys were read, so the run ended at the repeat question and not before it.
  EXPECT_EQ(run.backend.keysLeft(), 0U);
}

}  // namespace

}  // namespace numerology::testing
