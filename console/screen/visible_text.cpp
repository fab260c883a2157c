#include "console/screen/visible_text.h"

#include <cstdio>

#include "console/screen/utf8.h"

namespace numerology {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// C0, DEL and C1: the characters a terminal acts on instead of showing.
bool isControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character <= 0x9F); }

std::string byteName(unsigned char byte) {
  char name[8];
  std::snprintf(name, sizeof name, "\\x%02x", static_cast<unsigned>(byte));
  return name;
}

}  // namespace

std::string codePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

std::string visibleText(std::string_view text) {
  std::string visible;
  std::size_t at = 0;
  // The decoder gives U+FFFD for each byte it cannot read; one written as
  // U+FFFD itself is three bytes long and shown as it is.
  for (const char32_t character : decodeUtf8(text)) {
    const std::string encoded = encodeUtf8(character);
    const bool malformed = character == kReplacement && text.substr(at, encoded.size()) != encoded;
    if (malformed) {
      visible += byteName(static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    visible += isControl(character) ? codePointName(character) : encoded;
    at += encoded.size();
  }
  return visible;
}

}  // namespace numerology
