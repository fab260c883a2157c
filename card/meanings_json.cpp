#include "card/meanings_json.h"

#include <string>
#include <string_view>

#include "card/meanings.h"

namespace numerology {

std::string jsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char character : text) {
    if (character == '"' || character == '\\') quoted += '\\';
    quoted += character;
  }
  return quoted + "\"";
}

// An object a line: the digits 1 to 9, then the lines of the square in the
// card's order, and the note that goes with them.
std::string meaningsJson(const PythagorasSquare& square) {
  const SquareMeanings meanings = squareMeanings(square);
  std::string digits;
  for (const DigitMeaning& digit : meanings.digits) {
    digits += std::string(digits.empty() ? "" : ",") + "\n      {\"digit\": " + std::to_string(digit.digit) +
              ", \"count\": " + std::to_string(digit.count) + ", \"text\": " + jsonString(digit.text) + "}";
  }
  std::string lines;
  for (const LineMeaning& line : meanings.lines) {
    lines += std::string(lines.empty() ? "" : ",") + "\n      {\"cells\": " + jsonString(line.cells) +
             ", \"count\": " + std::to_string(line.count) + ", \"name\": " + jsonString(line.name) +
             ", \"text\": " + jsonString(line.text) + "}";
  }
  return "{\n    \"digits\": [" + digits + "\n    ],\n    \"lines\": [" + lines +
         "\n    ],\n    \"note\": " + jsonString(meaningsNote()) + "\n  }";
}

}  // namespace numerology
