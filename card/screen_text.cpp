/*
 * Turns screen pixels back into text by comparing each cell's bit pattern with the font's glyphs.
 * A row is first read into cells that hold the possible characters of their glyph. Then each cell
 * becomes one character, and a glyph shared by a Latin and a Russian letter is settled by the
 * letters around it.
 */
#include "card/screen_text.h"

#include <map>
#include <vector>

#include "console/screen/font.h"
#include "console/screen/utf8.h"

namespace numerology {

namespace {

constexpr char32_t kUnknown = 0xFFFD;

// The letters of the Russian alphabet, the only Cyrillic the program writes.
bool isRussianLetter(char32_t character) {
  // Ё and ё need their own tests because Unicode places them outside the range from А to я.
  return (character >= U'А' && character <= U'я') || character == U'Ё' || character == U'ё';
}

bool isLatinLetter(char32_t character) {
  return (character >= U'A' && character <= U'Z') || (character >= U'a' && character <= U'z');
}

// What a glyph can stand for: its ASCII character, its Russian letter, or
// else the first character that the font draws with it.
struct GlyphReading {
  char32_t ascii = 0;
  char32_t russian = 0;
  char32_t other = 0;
};

// Inverts the font's mappings, so that characters drawn with the same bits meet in one entry. The
// map is built on the first call and kept.
const std::map<Glyph, GlyphReading>& glyphReadings() {
  static const std::map<Glyph, GlyphReading> readings = [] {
    std::map<Glyph, GlyphReading> byGlyph;
    const auto glyphs = fontGlyphs();
    for (const FontMapping& mapping : fontMappings()) {
      GlyphReading& reading = byGlyph[glyphs[mapping.glyphIndex]];
      const char32_t character = mapping.codePoint;
      if (character < 0x80 && reading.ascii == 0) reading.ascii = character;
      else if (isRussianLetter(character) && reading.russian == 0) reading.russian = character;
      else if (reading.other == 0) reading.other = character;
    }
    return byGlyph;
  }();
  return readings;
}

// Any nonzero pixel counts as ink, so the text colour does not matter. Row 2, column 2 starts one
// cell width and one cell height into the picture.
Glyph cellGlyph(const Screen& screen, int row, int column) {
  Glyph glyph{};
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  for (int line = 0; line < kCellHeight; ++line) {
    unsigned bits = 0;
    for (int bit = 0; bit < kCellWidth; ++bit) {
      // The leftmost pixel goes into the highest bit, the order the font's glyph rows must share
      // for the lookup to match.
      if (screen.pixel(left + bit, top + line) != 0) bits |= 1U << (kCellWidth - 1 - bit);
    }
    glyph[static_cast<std::size_t>(line)] = static_cast<std::uint8_t>(bits);
  }
  return glyph;
}

enum class Script { None, Latin, Cyrillic };

struct Cell {
  GlyphReading reading;
  // Makes script() give None, so a cell known to be Latin never sways the twins near it; it also
  // ends a word for twinScript.
  bool forcedLatin = false;

  bool twin() const { return !forcedLatin && isLatinLetter(reading.ascii) && reading.russian != 0; }
  // The script of a letter that belongs to one script only.
  Script script() const {
    if (forcedLatin || twin()) return Script::None;
    if (isLatinLetter(reading.ascii)) return Script::Latin;
    if (reading.russian != 0) return Script::Cyrillic;
    return Script::None;
  }
  bool letter() const { return twin() || script() != Script::None; }

  // The script matters only when the glyph has a Russian reading; otherwise ASCII comes first,
  // then Russian, then the other character.
  char32_t character(Script script) const {
    if (script == Script::Cyrillic && reading.russian != 0) return reading.russian;
    if (reading.ascii != 0) return reading.ascii;
    if (reading.russian != 0) return reading.russian;
    return reading.other != 0 ? reading.other : kUnknown;
  }
};

// The script of the letter nearest to cell at between first and last, the
// left one first at equal distance.
Script nearestScript(const std::vector<Cell>& cells, int at, int first, int last) {
  // Goes on while either side is still in range: with at 3, first 2 and last 5 it looks at 2, 4
  // and then 5.
  for (int distance = 1; at - distance >= first || at + distance <= last; ++distance) {
    for (const int other : {at - distance, at + distance}) {
      if (other < first || other > last) continue;
      const Script script = cells[static_cast<std::size_t>(other)].script();
      if (script != Script::None) return script;
    }
  }
  return Script::None;
}

// Twins count as letters when the word's ends are sought, but cannot decide its script. A word
// made of twins alone therefore falls back to the row, and then to Latin.
Script twinScript(const std::vector<Cell>& cells, int at) {
  const auto letterAt = [&](int index) { return cells[static_cast<std::size_t>(index)].letter(); };
  int wordStart = at;
  while (wordStart > 0 && letterAt(wordStart - 1)) --wordStart;
  int wordEnd = at;
  while (wordEnd + 1 < kTextColumns && letterAt(wordEnd + 1)) ++wordEnd;
  const Script inWord = nearestScript(cells, at, wordStart, wordEnd);
  if (inWord != Script::None) return inWord;
  const Script inRow = nearestScript(cells, at, 0, kTextColumns - 1);
  return inRow != Script::None ? inRow : Script::Latin;
}

}  // namespace

std::string readScreenRow(const Screen& screen, int row, const LatinCells& latinCells) {
  const auto& readings = glyphReadings();
  std::vector<Cell> cells;
  for (int column = 1; column <= kTextColumns; ++column) {
    const auto found = readings.find(cellGlyph(screen, row, column));
    const GlyphReading reading = found == readings.end() ? GlyphReading{} : found->second;
    cells.push_back({reading, latinCells.test(cellIndex(row, column))});
  }
  // Text is built only after the whole row is read, since a twin may depend on cells to its right.
  std::string text;
  for (int at = 0; at < kTextColumns; ++at) {
    const Cell& cell = cells[static_cast<std::size_t>(at)];
    text += encodeUtf8(cell.character(cell.twin() ? twinScript(cells, at) : Script::Latin));
  }
  // In a blank row the search gives npos, and adding 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace numerology
