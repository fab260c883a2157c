#include "console/screen/font.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace numerology {

namespace {

// embed_font refuses a font that lacks it, so it is always found.
constexpr char32_t kStandIn = U'?';

std::optional<int> mappedGlyph(char32_t codePoint) {
  const std::span<const FontMapping> mappings = fontMappings();
  const auto found =
      std::lower_bound(mappings.begin(), mappings.end(), codePoint,
                       [](const FontMapping& mapping, char32_t wanted) { return mapping.codePoint < wanted; });
  // The search stops at the first mapping not below the code point. That may be the end or a
  // larger code point, and both mean that the font lacks it.
  if (found == mappings.end() || found->codePoint != codePoint) return std::nullopt;
  return found->glyphIndex;
}

}  // namespace

int glyphIndexFor(char32_t codePoint) {
  if (const std::optional<int> index = mappedGlyph(codePoint)) return *index;
  return mappedGlyph(kStandIn).value();
}

char32_t drawnCharacter(char32_t codePoint) { return mappedGlyph(codePoint) ? codePoint : kStandIn; }

const Glyph& glyphFor(char32_t codePoint) { return fontGlyphs()[static_cast<std::size_t>(glyphIndexFor(codePoint))]; }

}  // namespace numerology
