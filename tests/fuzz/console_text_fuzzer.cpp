// The Console's text output with arbitrary items from arbitrary cursor
// positions: texts of any bytes, numbers of any bits, line ends, clears,
// colours, and typed lines with their echo and erasing. Whatever comes, the
// cursor stays on the text grid and nothing is written outside it.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/headless/headless_backend.h"
#include "console/input/line_editor.h"
#include "console/music/music_player.h"
#include "console/screen/screen.h"
#include "tests/fuzz/fuzz_check.h"

namespace numerology::fuzzing {
namespace {

enum class Operation {
  PrintText,
  PrintNumber,
  NewLine,
  PrintLine,
  SetTextColor,
  ClearScreen,
  InputText,
  InputNumber,
  kMaxValue = InputNumber  // for FuzzedDataProvider::ConsumeEnum
};

// The longest item worth trying: more than three rows of text.
constexpr std::size_t kLongestItem = 300;
// More keys than a line holds, so that typing runs past its end.
constexpr int kMostKeys = 400;
// The pixel lines below the 25 text rows.
constexpr int kFirstLineBelowText = kTextRows * kCellHeight;

struct Session {
  HeadlessBackend backend;
  MusicPlayer player;
  Console console{backend, player};
};

// Keys for one typed line: characters of any code point and the editing keys,
// then Enter, so that the line always ends.
void scriptLine(FuzzedDataProvider& input, HeadlessBackend& backend) {
  const int keys = input.ConsumeIntegralInRange(0, kMostKeys);
  for (int i = 0; i < keys && input.remaining_bytes() > 0; ++i) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
      case 0: backend.press(Key::Kind::Backspace); break;
      case 1: backend.press(Key::Kind::Left); break;
      case 2: backend.press(Key::Kind::Escape); break;
      case 3: backend.type(std::string(1, static_cast<char>(input.ConsumeIntegralInRange(32, 126)))); break;
      case 4: backend.type(input.ConsumeBytesAsString(4)); break;
      default: backend.type(std::string(static_cast<std::size_t>(input.ConsumeIntegralInRange(1, 100)), 'W')); break;
    }
  }
  backend.press(Key::Kind::Enter);
}

void apply(Operation operation, FuzzedDataProvider& input, Session& session) {
  Console& console = session.console;
  switch (operation) {
    case Operation::PrintText: console.printText(input.ConsumeRandomLengthString(kLongestItem)); break;
    case Operation::PrintNumber:
      console.printNumber(std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>()));
      break;
    case Operation::NewLine: console.newLine(); break;
    case Operation::PrintLine: console.printLine(input.ConsumeRandomLengthString(kLongestItem)); break;
    case Operation::SetTextColor: console.setTextColor(input.ConsumeIntegral<int>()); break;
    case Operation::ClearScreen: console.clearScreen(); break;
    case Operation::InputText:
      scriptLine(input, session.backend);
      require(console.inputText(input.ConsumeRandomLengthString(kLongestItem)).size() <= LineEditor::kMaxLength,
              "a typed text holds at most 255 characters");
      break;
    case Operation::InputNumber:
      scriptLine(input, session.backend);
      console.inputNumber(input.ConsumeRandomLengthString(kLongestItem));
      break;
  }
}

void checkCursor(const Console& console) {
  require(console.cursorRow() >= 1 && console.cursorRow() < kTextRows, "the cursor stands on rows 1 to 24");
  require(console.cursorColumn() >= 1 && console.cursorColumn() <= kTextColumns,
          "the cursor stands on columns 1 to 80");
  require(console.textColor() >= 0 && console.textColor() < kPaletteSize, "the text colour is one of the 16");
}

void checkNothingOutsideText(const Screen& screen, const std::array<int, kPaletteSize>& palette) {
  for (int y = kFirstLineBelowText; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) require(screen.pixel(x, y) == 0, "text never reaches below row 25");
  }
  for (int index = 0; index < kPaletteSize; ++index) {
    require(screen.paletteEntry(index) == palette[static_cast<std::size_t>(index)], "text never touches the palette");
  }
}

}  // namespace
}  // namespace numerology::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numerology;
  using namespace numerology::fuzzing;
  FuzzedDataProvider input(data, size);
  Session session;
  session.console.setGraphicsMode();
  std::array<int, kPaletteSize> palette{};
  for (int index = 0; index < kPaletteSize; ++index) {
    palette[static_cast<std::size_t>(index)] = session.console.screen().paletteEntry(index);
  }
  while (input.remaining_bytes() > 0) {
    apply(input.ConsumeEnum<Operation>(), input, session);
    checkCursor(session.console);
  }
  checkNothingOutsideText(session.console.screen(), palette);
  return 0;
}
