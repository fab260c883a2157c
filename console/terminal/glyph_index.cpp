/*
 * Inverts the font's mappings from code point to glyph into a map keyed by glyph bits. The
 * constructor fills it once, and lookups only read it. A reading found there then yields one
 * character for a chosen script.
 */
#include "console/terminal/glyph_index.h"

#include <cstddef>

namespace numerology {

namespace {

// Control characters would act on the terminal instead of showing.
bool printable(char32_t codePoint) {
  return codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0);
}

bool isCyrillic(char32_t codePoint) { return codePoint >= 0x400 && codePoint <= 0x4FF; }

bool isAsciiLetter(char32_t codePoint) {
  return (codePoint >= U'A' && codePoint <= U'Z') || (codePoint >= U'a' && codePoint <= U'z');
}

// Keeps the smallest code point of each kind.
void add(GlyphReading& reading, char32_t codePoint) {
  char32_t& slot = codePoint < 0x80 ? reading.ascii : isCyrillic(codePoint) ? reading.cyrillic : reading.other;
  // Zero marks an empty slot; keeping the minimum makes the result independent of the table's
  // order.
  if (slot == 0 || codePoint < slot) slot = codePoint;
}

}  // namespace

char32_t GlyphReading::in(Script script) const {
  const char32_t first = script == Script::Cyrillic ? cyrillic : ascii;
  const char32_t second = script == Script::Cyrillic ? ascii : cyrillic;
  if (first != 0) return first;
  if (second != 0) return second;
  return other;
}

std::optional<Script> GlyphReading::decidesScript() const {
  if (cyrillic != 0 && ascii == 0) return Script::Cyrillic;
  // Digits and signs occur in either script, so only an ASCII letter without a Cyrillic twin means
  // Latin.
  if (isAsciiLetter(ascii) && cyrillic == 0) return Script::Latin;
  return std::nullopt;
}

GlyphIndex::GlyphIndex() {
  const auto glyphs = fontGlyphs();
  for (const FontMapping& mapping : fontMappings()) {
    if (!printable(mapping.codePoint)) continue;
    // Indexing creates an empty reading for new bits; glyphs with identical bits merge into one.
    add(readings_[glyphs[static_cast<std::size_t>(mapping.glyphIndex)]], mapping.codePoint);
  }
}

std::optional<GlyphReading> GlyphIndex::find(const Glyph& bits) const {
  const auto found = readings_.find(bits);
  if (found == readings_.end()) return std::nullopt;
  return found->second;
}

}  // namespace numerology
