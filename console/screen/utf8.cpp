/*
 * Converts between UTF-8 bytes and code points. Bad input raises no error in either direction: it
 * becomes the replacement character U+FFFD.
 */
#include "console/screen/utf8.h"

namespace numerology {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// The length of the sequence that a lead byte opens, and the bits it carries.
struct Lead {
  std::size_t length;
  char32_t bits;
  char32_t smallest;  // below this the sequence is an overlong form
};

Lead readLead(unsigned char byte) {
  if (byte < 0x80U) return {1, byte, 0};
  if ((byte & 0xE0U) == 0xC0U) return {2, byte & 0x1FU, 0x80};
  if ((byte & 0xF0U) == 0xE0U) return {3, byte & 0x0FU, 0x800};
  if ((byte & 0xF8U) == 0xF0U) return {4, byte & 0x07U, 0x10000};
  // A continuation byte, or one from 0xF8 up, opens no sequence; length 0 reports that.
  return {0, 0, 0};
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string result;
  // Each code point takes at least one byte, so this is room enough.
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const Lead lead = readLead(static_cast<unsigned char>(text[i]));
    // Ruling out sequences cut off by the end of the text also keeps the reads at i + k within it.
    if (lead.length == 0 || i + lead.length > text.size()) {
      result.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t codePoint = lead.bits;
    std::size_t k = 1;
    for (; k < lead.length && isContinuation(static_cast<unsigned char>(text[i + k])); ++k) {
      // Each continuation byte adds six bits: D0 90 gives 0x10, then 0x410.
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    }
    // Overlong forms such as C0 80, surrogates and values past 0x10FFFF are refused.
    const bool valid = k == lead.length && codePoint >= lead.smallest && codePoint <= 0x10FFFF &&
                       (codePoint < 0xD800 || codePoint > 0xDFFF);
    result.push_back(valid ? codePoint : kReplacement);
    // After a bad sequence only its first byte is skipped, so a good character inside is still
    // found: E2 82 41 gives two replacements, then "A".
    i += valid ? lead.length : 1;
  }
  return result;
}

std::string encodeUtf8(char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
  std::string out;
  auto byte = [](char32_t bits) { return static_cast<char>(static_cast<unsigned char>(bits)); };
  if (codePoint < 0x80) {
    out += byte(codePoint);
  } else if (codePoint < 0x800) {
    out += byte(0xC0 | (codePoint >> 6));
    out += byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // U+FFFD takes this branch and becomes EF BF BD.
    out += byte(0xE0 | (codePoint >> 12));
    out += byte(0x80 | ((codePoint >> 6) & 0x3F));
    out += byte(0x80 | (codePoint & 0x3F));
  } else {
    out += byte(0xF0 | (codePoint >> 18));
    out += byte(0x80 | ((codePoint >> 12) & 0x3F));
    out += byte(0x80 | ((codePoint >> 6) & 0x3F));
    out += byte(0x80 | (codePoint & 0x3F));
  }
  return out;
}

}  // namespace numerology
