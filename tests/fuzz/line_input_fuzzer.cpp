// Keys into the line editor, and each finished line through the text and
// number reading rules and back through the number format.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/input/input_reading.h"
#include "console/input/line_editor.h"
#include "console/screen/number_format.h"
#include "tests/fuzz/fuzz_check.h"

namespace numerology::fuzzing {
namespace {

// One byte, one key: the editing keys on their control codes, bytes from 0x80
// on as Cyrillic letters, and every other byte as the character it codes,
// control characters included.
Key keyFor(std::uint8_t byte) {
  switch (byte) {
    case '\n': return Key{Key::Kind::Enter, 0};
    case '\b': return Key{Key::Kind::Backspace, 0};
    case 0x7F: return Key{Key::Kind::Left, 0};
    case 0x1B: return Key{Key::Kind::Escape, 0};
    default: break;
  }
  if (byte >= 0x80) return Key{Key::Kind::Character, char32_t{0x0400} + (byte - 0x80U)};
  return Key{Key::Kind::Character, byte};
}

// What each effect promises about the line before and after the key.
void checkEffect(LineEditor::Effect effect, const Key& key, const std::string& before, const std::string& after) {
  require(after.size() <= LineEditor::kMaxLength, "a line holds at most 255 characters");
  switch (effect) {
    case LineEditor::Effect::Appended:
      require(after.size() == before.size() + 1 && after.starts_with(before), "Appended adds one character at the end");
      require(key.character >= 32 && key.character <= 126 && static_cast<char32_t>(after.back()) == key.character,
              "only printable ASCII is appended, as typed");
      break;
    case LineEditor::Effect::RemovedLast:
      require(!before.empty() && after == before.substr(0, before.size() - 1), "RemovedLast drops the last character");
      break;
    case LineEditor::Effect::RemovedAll:
      require(!before.empty() && after.empty(), "RemovedAll empties a line that held something");
      break;
    case LineEditor::Effect::Finished:
    case LineEditor::Effect::Ignored: require(after == before, "Finished and Ignored leave the line alone"); break;
  }
}

void checkTextReading(const std::string& line) {
  const std::string text = readText(line);
  require(line.find(text) != std::string::npos, "the text read is a piece of the line");
  const std::size_t first = line.find_first_not_of(' ');
  if (first != std::string::npos && line[first] == '"') {
    require(text.find('"') == std::string::npos, "a quoted text ends at the closing quote");
  } else {
    require(text.find(',') == std::string::npos, "an unquoted text ends at the first comma");
    require(text.empty() || text.front() != ' ', "leading blanks are skipped");
  }
}

// A number reads back from its own printed form exactly.
void checkRoundTrip(float value) {
  if (!std::isfinite(value)) return;
  const std::string printed = formatNumber(value);
  require(printed.size() >= 3 && (printed.front() == ' ' || printed.front() == '-') && printed.back() == ' ',
          "a printed number is a sign place, digits and one blank");
  require(readNumber(printed) == value, "a printed number reads back as the same float");
}

void checkNumberReading(const std::string& line) {
  const float value = readNumber(line);
  require(std::isfinite(value), "a typed number is always finite: too large saturates, too small is 0");
  require(readNumber(line + "x") == value, "reading stops at the first other character");
  const std::size_t first = line.find_first_not_of(' ');
  const bool hasSign = first != std::string::npos && (line[first] == '-' || line[first] == '+');
  if (!hasSign && first != std::string::npos) {
    require(readNumber("-" + line.substr(first)) == -value, "a minus sign negates the number");
  }
  checkRoundTrip(value);
}

void checkFinishedLine(const std::string& line) {
  for (const char character : line) {
    require(character >= 32 && character <= 126, "a finished line holds printable ASCII only");
  }
  checkTextReading(line);
  checkNumberReading(line);
}

}  // namespace
}  // namespace numerology::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numerology;
  using namespace numerology::fuzzing;

  // The first four bytes, when there are four, are also printed as the bits of
  // a float, NaNs, infinities and subnormals included.
  if (size >= sizeof(float)) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    const auto value = std::bit_cast<float>(bits);
    const std::string printed = formatNumber(value);
    require(!printed.empty() && printed.back() == ' ', "every float prints with its closing blank");
    checkRoundTrip(value);
  }

  LineEditor editor;
  for (std::size_t i = 0; i < size; ++i) {
    const Key key = keyFor(data[i]);
    const std::string before = editor.text();
    const LineEditor::Effect effect = editor.apply(key);
    checkEffect(effect, key, before, editor.text());
    if (effect == LineEditor::Effect::Finished) {
      checkFinishedLine(editor.text());
      editor = LineEditor{};
    }
  }
  checkFinishedLine(editor.text());
  return 0;
}
