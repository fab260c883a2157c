/*
 * Checks how the console reads a typed line: the value returned, the echo on the screen and where
 * the cursor ends. Keys are queued on the headless backend before the prompt is called, and the
 * call then consumes them until Enter. If the queue runs dry first, the prompt throws
 * KeysExhausted, which one test uses to look at a line still being typed.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/console/console_fixture.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {
namespace {

struct ConsoleInput : ::testing::Test, ConsoleFixture {
  const Screen& screen() const { return console.screen(); }
};

// The echo keeps the line as typed, while the value loses its leading spaces and ends at the
// comma.
TEST_F(ConsoleInput, PromptAndEchoStandOnOneRowAndTheLineEndsWithNewLine) {
  backend.typeLine("  Anna, Maria");
  EXPECT_EQ(console.inputText("NAME"), "Anna");
  EXPECT_EQ(readRow(screen(), 1), "NAME?   Anna, Maria");
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(console.cursorColumn(), 1);
}

// No Enter is queued, so the prompt is left waiting. "? " takes columns 1 and 2 and "ab" 3 and 4,
// which puts the cursor in column 5.
TEST_F(ConsoleInput, TheCursorBlinksAtTheTypingPosition) {
  backend.type("ab");
  EXPECT_THROW(console.inputText(""), KeysExhausted);
  EXPECT_TRUE(backend.lastCursor().visible);
  EXPECT_EQ(backend.lastCursor().row, 1);
  EXPECT_EQ(backend.lastCursor().column, 5);
}

// The line goes abc, ab, abd, ab, a and then ax: Left deletes just as Backspace does.
TEST_F(ConsoleInput, BackspaceAndLeftRemoveTheLastCharacterAndItsEcho) {
  backend.type("abc");
  backend.press(Key::Kind::Backspace);
  backend.type("d");
  backend.press(Key::Kind::Left);
  backend.press(Key::Kind::Left);
  backend.typeLine("x");
  EXPECT_EQ(console.inputText(""), "ax");
  EXPECT_EQ(readRow(screen(), 1), "? ax");
}

TEST_F(ConsoleInput, EscapeRemovesTheWholeLine) {
  backend.type("first try");
  backend.press(Key::Kind::Escape);
  backend.typeLine("2");
  EXPECT_EQ(console.inputNumber(""), 2);
  EXPECT_EQ(readRow(screen(), 1), "? 2");
}

TEST_F(ConsoleInput, BackspaceCrossesTheRowBreakOfALongLine) {
  console.printText(std::string(70, '.'));
  backend.type(std::string(15, 'z'));  // 70 dots and "? " leave 8 places on row 1
  // Eight z stand on row 1 and seven on row 2. Eight deletions clear row 2 and take one more from
  // row 1, leaving seven.
  for (int i = 0; i < 8; ++i) backend.press(Key::Kind::Backspace);
  backend.typeLine("");
  EXPECT_EQ(console.inputText(""), std::string(7, 'z'));
  EXPECT_EQ(readRow(screen(), 1), std::string(70, '.') + "? " + std::string(7, 'z'));
  EXPECT_EQ(readRow(screen(), 2), "");
}

TEST_F(ConsoleInput, OnlyPrintableAsciiIsTakenAndAtMost255OfIt) {
  backend.type("Иван");  // Cyrillic letters are ignored
  // The 45 characters past the limit are dropped, yet Enter still ends the line.
  backend.type(std::string(300, '7'));
  backend.press(Key::Kind::Enter);
  const std::string line = console.inputText("");
  EXPECT_EQ(line, std::string(255, '7'));
  // "? " and 255 characters fill three full rows and 17 places more.
  EXPECT_EQ(readRow(screen(), 4), std::string(17, '7'));
  EXPECT_EQ(console.cursorRow(), 5);
}

// Printing between prompts must not disturb the waiting keys.
TEST_F(ConsoleInput, KeysTypedAheadServeTheFollowingPromptsInOrder) {
  backend.typeLine("1");
  backend.typeLine("-2.5");
  backend.typeLine("y");
  EXPECT_EQ(console.inputNumber("A"), 1);
  console.printLine("between");
  EXPECT_EQ(console.inputNumber("B"), -2.5F);
  EXPECT_EQ(console.inputText("C"), "y");
  EXPECT_EQ(readRow(screen(), 3), "B? -2.5");
}

// Reading stops at the first character that cannot continue the number, D marks an exponent as E
// does, and a line with no leading digits gives 0.
TEST_F(ConsoleInput, ANumberLineIsReadByTheNumberRules) {
  // columns: typed line, number read
  const struct {
    const char* typed;
    float value;
  } cases[] = {{"", 0}, {"  +7x", 7}, {"1d3", 1000}, {"e5", 0}, {".", 0}};
  for (const auto& c : cases) {
    // A new console for each line keeps earlier output and keys out of the next case.
    ConsoleFixture fixture;
    fixture.backend.typeLine(c.typed);
    EXPECT_EQ(fixture.console.inputNumber(""), c.value) << '"' << c.typed << '"';
  }
}

TEST_F(ConsoleInput, TypingOnRow24ScrollsWhenTheLineEnds) {
  // The 23 lines leave the cursor on row 24. Ending the input there moves the text up one row, so
  // "row 1" is lost and the cursor stays on 24.
  for (int row = 1; row <= 23; ++row) console.printLine("row " + std::to_string(row));
  backend.typeLine("y");
  console.inputText("");
  EXPECT_EQ(readRow(screen(), 23), "? y");
  EXPECT_EQ(readRow(screen(), 1), "row 2");
  EXPECT_EQ(console.cursorRow(), 24);
}

}  // namespace
}  // namespace numerology::testing
