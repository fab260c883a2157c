#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/screen/font.h"

namespace numerology {

struct PsfFont {
  std::vector<Glyph> glyphs;
  std::vector<FontMapping> mappings;  // sorted by code point
};

struct PsfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads an uncompressed PSF1 font of 8x16 glyphs with its Unicode table.
// Multi-code-point sequences are skipped; a code point listed for several
// glyphs maps to the first. Throws PsfError naming the check that failed.
PsfFont readPsf1(std::span<const unsigned char> bytes);

}  // namespace numerology
