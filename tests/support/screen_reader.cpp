/*
 * Turns screen pixels back into text and colours. A cell is read as a bit pattern plus its ink;
 * the pattern is looked up in a reversed font map to give a character, while the ink feeds the
 * colour functions. Expected text takes the same way through the font and the map, so both sides
 * of a comparison agree on look-alike letters.
 */
#include "tests/support/screen_reader.h"

#include <map>

#include "console/screen/font.h"
#include "console/screen/utf8.h"

namespace numerology::testing {

namespace {

constexpr char32_t kUnknown = 0xFFFD;

struct Cell {
  Glyph bits{};
  int ink = -1;  // -1: no ink; -2: more than one colour
};

// Rows and columns count from 1: with 8x16 cells, row 2, column 3 starts at pixel (16, 16).
Cell readCell(const Screen& screen, int row, int column) {
  Cell cell;
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  for (int line = 0; line < kCellHeight; ++line) {
    unsigned bits = 0;
    for (int bit = 0; bit < kCellWidth; ++bit) {
      const int colour = screen.pixel(left + bit, top + line);
      // Colour 0 counts as background, so text drawn in it reads as blank.
      if (colour == 0) continue;
      // The leftmost pixel is the highest bit, 0x80; the lookup succeeds only if this matches the
      // bit order of the font's glyphs.
      bits |= 1U << (7 - bit);
      if (cell.ink == -1) cell.ink = colour;
      else if (cell.ink != colour) cell.ink = -2;
    }
    cell.bits[static_cast<std::size_t>(line)] = static_cast<std::uint8_t>(bits);
  }
  return cell;
}

// For each glyph, the code point that reads back from it: the first that the
// font maps to it, preferring ASCII so that a Latin look-alike reads as itself.
const std::map<Glyph, char32_t>& glyphReadings() {
  static const std::map<Glyph, char32_t> readings = [] {
    std::map<Glyph, char32_t> byGlyph;
    const auto glyphs = fontGlyphs();
    for (const FontMapping& mapping : fontMappings()) {
      const Glyph& glyph = glyphs[mapping.glyphIndex];
      auto [it, inserted] = byGlyph.emplace(glyph, mapping.codePoint);
      // emplace keeps the first code point. An ASCII one replaces it only if it is not ASCII
      // itself: 'A' displaces 0x0410, but a second ASCII character displaces nothing.
      if (!inserted && mapping.codePoint < 0x80 && it->second >= 0x80) it->second = mapping.codePoint;
    }
    return byGlyph;
  }();
  return readings;
}

char32_t readingOf(const Glyph& glyph) {
  const auto& readings = glyphReadings();
  const auto it = readings.find(glyph);
  return it == readings.end() ? kUnknown : it->second;
}

std::string withoutTrailingBlanks(std::string text) {
  // For an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string readRow(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kTextColumns; ++column) {
    text += encodeUtf8(readingOf(readCell(screen, row, column).bits));
  }
  return withoutTrailingBlanks(text);
}

std::string asDrawn(std::string_view utf8) {
  std::string text;
  for (const char32_t character : decodeUtf8(utf8)) text += encodeUtf8(readingOf(glyphFor(character)));
  return withoutTrailingBlanks(text);
}

std::vector<int> rowColours(const Screen& screen, int row) {
  std::vector<int> colours;
  for (int column = 1; column <= kTextColumns; ++column) {
    const int ink = readCell(screen, row, column).ink;
    colours.push_back(ink < 0 ? -1 : ink);
  }
  return colours;
}

int rowColour(const Screen& screen, int row) {
  int colour = -1;
  for (int column = 1; column <= kTextColumns; ++column) {
    const int ink = readCell(screen, row, column).ink;
    if (ink == -1) continue;
    // Colours 4, blank, 4 give 4; a following 7 ends the search with -1.
    if (ink == -2 || (colour != -1 && ink != colour)) return -1;
    colour = ink;
  }
  return colour;
}

std::string dumpScreen(const Screen& screen) {
  std::string dump;
  for (int row = 1; row <= kTextRows; ++row) {
    dump += (row < 10 ? " " : "") + std::to_string(row) + "|" + readRow(screen, row) + "\n";
  }
  return dump;
}

}  // namespace numerology::testing
