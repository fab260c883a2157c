#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace numerology {

// One 8x16 glyph: a byte a pixel line, the most significant bit leftmost.
using Glyph = std::array<std::uint8_t, 16>;

struct FontMapping {
  char32_t codePoint;
  std::uint16_t glyphIndex;
};

// The console font embedded at build time: its glyphs and its Unicode table,
// sorted by code point.
std::span<const Glyph> fontGlyphs();
std::span<const FontMapping> fontMappings();

// The glyph drawn for a code point; characters the font lacks show as "?".
int glyphIndexFor(char32_t codePoint);
// The character that the glyph drawn for a code point shows: the code point
// itself, or "?" when the font lacks it (as it lacks every control character).
char32_t drawnCharacter(char32_t codePoint);
const Glyph& glyphFor(char32_t codePoint);

}  // namespace numerology
