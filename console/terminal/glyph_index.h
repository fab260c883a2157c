#pragma once

#include <map>
#include <optional>

#include "console/screen/font.h"

namespace numerology {

enum class Script { Latin, Cyrillic };

// The characters that one glyph draws. Several letters share a glyph (a Latin
// p, a Cyrillic р), and the pixels cannot tell which was written, so the
// reader of a whole word picks one script for it.
struct GlyphReading {
  char32_t ascii = 0;     // 0 when the glyph draws no ASCII character
  char32_t cyrillic = 0;  // 0 when it draws no Cyrillic letter
  char32_t other = 0;     // the smallest other code point, 0 when none

  // The character in that script where the glyph has one, else in the other.
  char32_t in(Script script) const;
  // Which script a word that holds this glyph must be in, when only one can be.
  std::optional<Script> decidesScript() const;
};

// The font read backwards: from a glyph's bits to the characters it draws, so
// that a text cell of the screen can be shown as text again.
class GlyphIndex {
 public:
  // Reads the font's Unicode table once.
  GlyphIndex();

  // The characters whose glyph has these bits, or nothing when no glyph has them.
  std::optional<GlyphReading> find(const Glyph& bits) const;

 private:
  std::map<Glyph, GlyphReading> readings_;
};

}  // namespace numerology
