/*
 * Plays terminal output into a grid of cells that a test can inspect. feed decodes the bytes and
 * splits them: plain characters go to put, control sequences to controlSequence, which moves the
 * cursor, erases, or hands colour codes on to selectGraphicRendition. These share the cursor and
 * the current ink and paper, which stay in force from one feed to the next. Output outside the
 * supported set is reported as a test failure.
 */
#include "tests/console/terminal/fake_terminal.h"

#include <gtest/gtest.h>

#include <charconv>

#include "console/screen/utf8.h"

namespace numerology::testing {

namespace {

// Splits at semicolons. A field with no leading digits counts as 0, and empty text gives {0}, so
// the result has at least one element: Esc[H goes to row 1, column 1, and Esc[m resets the
// colours.
std::vector<int> numbers(std::string_view text) {
  std::vector<int> values;
  while (true) {
    const std::size_t end = std::min(text.find(';'), text.size());
    int value = 0;
    std::from_chars(text.data(), text.data() + end, value);
    values.push_back(value);
    if (end == text.size()) return values;
    text.remove_prefix(end + 1);
  }
}

// The 16 standard colours as a fresh screen shows them, by the terminal's own
// numbering (red = 1, green = 2, blue = 4).
Rgb standardColour(int terminalNumber, bool bright) {
  // The two numberings swap the bits of red and blue: terminal red 1 becomes entry 4, and yellow 3
  // becomes 6. Bright red, code 91, thus ends at 4 + 8 = 12.
  constexpr int kPaletteEntry[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  static const Screen standard;
  return standard.rgb(kPaletteEntry[terminalNumber] + (bright ? 8 : 0));
}

}  // namespace

FakeTerminal::FakeTerminal(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

void FakeTerminal::feed(std::string_view bytes) {
  // Nothing undecoded is carried over to the next call, so a control sequence has to arrive whole
  // in one feed.
  const std::u32string characters = decodeUtf8(bytes);
  for (std::size_t at = 0; at < characters.size(); ++at) {
    if (characters[at] != U'\x1b') {
      put(characters[at]);
      continue;
    }
    ASSERT_LT(at + 1, characters.size()) << "an Esc ends the output";
    ASSERT_EQ(characters[at + 1], U'[') << "only control sequences are expected";
    std::string parameters;
    std::size_t end = at + 2;
    // Collects the bytes 0x20 to 0x3F; the first character outside that range is the final one,
    // which names the command.
    for (; end < characters.size() && characters[end] >= 0x20 && characters[end] < 0x40; ++end) {
      parameters += static_cast<char>(characters[end]);
    }
    ASSERT_LT(end, characters.size()) << "an unfinished control sequence";
    controlSequence(parameters, static_cast<char>(characters[end]));
    at = end;
  }
}

std::size_t FakeTerminal::offset(int row, int column) const {
  // Rows and columns count from 1: in 80 columns, row 2, column 3 is index 82. The caller keeps
  // the position inside the grid.
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column - 1);
}

const SeenCell& FakeTerminal::at(int row, int column) const { return cells_[offset(row, column)]; }

std::string FakeTerminal::text(int row) const {
  std::string line;
  for (int column = 1; column <= columns_; ++column) line += encodeUtf8(at(row, column).character);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

int FakeTerminal::takeWrites() {
  const int writes = writes_;
  writes_ = 0;
  return writes;
}

void FakeTerminal::controlSequence(std::string_view parameters, char final) {
  if (final == 'H') {
    const std::vector<int> position = numbers(parameters);
    row_ = std::max(position[0], 1);
    column_ = position.size() > 1 ? std::max(position[1], 1) : 1;
  } else if (final == 'm') {
    selectGraphicRendition(parameters);
  } else if (final == 'J' && parameters == "2") {
    // Erasing fills with the current colours and zeroes the cells' own counts, but leaves the
    // cursor and the total for takeWrites alone.
    for (SeenCell& cell : cells_) cell = SeenCell{U' ', ink_, paper_, 0};
  } else if (final == 'h' || final == 'l') {
    // Modes (cursor shown or hidden) change nothing that a test reads.
  } else {
    ADD_FAILURE() << "unexpected control sequence " << parameters << final;
  }
}

void FakeTerminal::selectGraphicRendition(std::string_view parameters) {
  const std::vector<int> codes = numbers(parameters);
  for (std::size_t at = 0; at < codes.size(); ++at) {
    const int code = codes[at];
    if (code == 0) {
      ink_.reset();
      paper_.reset();
    } else if ((code == 38 || code == 48) && at + 4 < codes.size() && codes[at + 1] == 2) {
      const Rgb colour{static_cast<std::uint8_t>(codes[at + 2]), static_cast<std::uint8_t>(codes[at + 3]),
                       static_cast<std::uint8_t>(codes[at + 4])};
      (code == 38 ? ink_ : paper_) = colour;
      // Steps over the 2 and the three channels of, say, 38;2;255;85;85. Read as codes of their
      // own, they would fail the test or change the colours.
      at += 4;
    } else if (code >= 30 && code <= 37) {
      ink_ = standardColour(code - 30, false);
    } else if (code >= 90 && code <= 97) {
      ink_ = standardColour(code - 90, true);
    } else if (code >= 40 && code <= 47) {
      paper_ = standardColour(code - 40, false);
    } else if (code >= 100 && code <= 107) {
      paper_ = standardColour(code - 100, true);
    } else if (code == 39) {
      ink_.reset();
    } else if (code == 49) {
      paper_.reset();
    } else {
      ADD_FAILURE() << "unexpected colour code " << code << " in " << parameters;
    }
  }
}

void FakeTerminal::put(char32_t character) {
  if (character == U'\n' || character == U'\r') return;
  if (row_ > rows_ || column_ > columns_) {
    ADD_FAILURE() << "a character written outside the terminal, at row " << row_ << " column " << column_;
    return;
  }
  SeenCell& cell = cells_[offset(row_, column_)];
  cell = SeenCell{character, ink_, paper_, cell.writes + 1};
  ++writes_;
  // The cursor stops in the last column instead of wrapping, so a further character there replaces
  // the one before it.
  if (column_ < columns_) ++column_;
}

}  // namespace numerology::testing
