#include "console/terminal/cell_reading.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "console/terminal/braille.h"
#include "console/terminal/cell_pixels.h"

namespace numerology {

namespace {

struct TextCell {
  GlyphReading reading;
  int ink;  // 0 for a blank cell
};

using RowText = std::array<std::optional<TextCell>, kTextColumns>;

// The text the cell shows, when its pixels are one ink on colour 0 in the
// shape of a glyph.
std::optional<TextCell> readText(const CellPixels& pixels, const GlyphIndex& glyphs) {
  int ink = 0;
  Glyph bits{};
  for (std::size_t at = 0; at < pixels.size(); ++at) {
    const int colour = pixels[at];
    if (colour == 0) continue;
    if (ink != 0 && colour != ink) return std::nullopt;
    ink = colour;
    bits[at / kCellWidth] |= static_cast<std::uint8_t>(0x80U >> (at % kCellWidth));
  }
  const std::optional<GlyphReading> reading = glyphs.find(bits);
  if (!reading) return std::nullopt;
  return TextCell{*reading, ink};
}

// Letters make words; blanks, digits, signs and graphics end them.
bool isLetter(const std::optional<TextCell>& cell) {
  if (!cell) return false;
  const char32_t ascii = cell->reading.ascii;
  return cell->reading.cyrillic != 0 || (ascii >= U'A' && ascii <= U'Z') || (ascii >= U'a' && ascii <= U'z');
}

struct Word {
  std::size_t start;
  std::size_t end;  // one past the last letter
  std::optional<Script> script;
};

std::vector<Word> wordsOf(const RowText& row) {
  std::vector<Word> words;
  for (std::size_t start = 0; start < row.size();) {
    if (!isLetter(row[start])) {
      ++start;
      continue;
    }
    Word word{start, start, std::nullopt};
    for (; word.end < row.size() && isLetter(row[word.end]); ++word.end) {
      if (!word.script) word.script = row[word.end]->reading.decidesScript();
    }
    words.push_back(word);
    start = word.end;
  }
  return words;
}

std::size_t gapBetween(const Word& a, const Word& b) { return a.end <= b.start ? b.start - a.end : a.start - b.end; }

std::optional<Script> nearestScript(const Word& word, const std::vector<Word>& words) {
  std::optional<Script> script;
  std::size_t nearest = kTextColumns;
  for (const Word& other : words) {
    if (other.script && gapBetween(word, other) < nearest) {
      nearest = gapBetween(word, other);
      script = other.script;
    }
  }
  return script;
}

// The script of each cell of a row: each word takes the script that one of its
// letters can only be in. A word that has no such letter (an upper-case НА,
// which reads as HA just as well, or the y of "(y/n)") takes the script of the
// nearest word that has one, and ASCII when no word of the row has one.
std::array<Script, kTextColumns> wordScripts(const RowText& row) {
  const std::vector<Word> words = wordsOf(row);
  std::array<Script, kTextColumns> scripts{};
  scripts.fill(Script::Latin);
  for (const Word& word : words) {
    const std::optional<Script> script = word.script ? word.script : nearestScript(word, words);
    for (std::size_t at = word.start; at < word.end; ++at) scripts[at] = script.value_or(Script::Latin);
  }
  return scripts;
}

}  // namespace

CellFrame readCells(const Screen& screen, int rows, const GlyphIndex& glyphs) {
  CellFrame frame;
  frame.rows = rows;
  const std::size_t count = static_cast<std::size_t>(rows * kTextColumns);
  frame.cells.reserve(count);
  frame.graphics.reserve(count);
  const Rgb paper = screen.rgb(0);
  const DrawnColours drawn = drawnColours(screen);
  for (int row = 1; row <= rows; ++row) {
    RowText text;
    std::array<CellPixels, kTextColumns> pixels;
    for (int column = 1; column <= kTextColumns; ++column) {
      const auto at = static_cast<std::size_t>(column - 1);
      pixels[at] = cellPixels(screen, row, column);
      text[at] = readText(pixels[at], glyphs);
    }
    const std::array<Script, kTextColumns> scripts = wordScripts(text);
    for (std::size_t at = 0; at < text.size(); ++at) {
      TerminalCell cell{U' ', paper, paper};
      if (text[at]) {
        // Text in the colour of the paper does not show: a box filled white
        // on white would otherwise read as full blocks.
        const Rgb ink = screen.rgb(text[at]->ink);
        if (!(ink == paper)) cell = TerminalCell{text[at]->reading.in(scripts[at]), ink, paper};
      } else {
        const BrailleCell braille = brailleCell(pixels[at], drawn);
        cell.character = braille.character;
        if (braille.colour >= 0) cell.ink = screen.rgb(braille.colour);
      }
      frame.cells.push_back(cell);
      frame.graphics.push_back(!text[at]);
    }
  }
  return frame;
}

}  // namespace numerology
