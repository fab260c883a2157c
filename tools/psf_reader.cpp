#include "tools/psf_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace numerology {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr unsigned char kMagic0 = 0x36;
constexpr unsigned char kMagic1 = 0x04;
constexpr unsigned char kMode512 = 0x01;
constexpr unsigned char kModeHasTable = 0x02;
// A table with multi-code-point sequences; it is a Unicode table all the same.
constexpr unsigned char kModeHasSequences = 0x04;
constexpr unsigned char kKnownModeBits = kMode512 | kModeHasTable | kModeHasSequences;
constexpr std::size_t kGlyphBytes = std::tuple_size_v<Glyph>;

constexpr std::uint16_t kSequenceStart = 0xFFFE;
constexpr std::uint16_t kEntryEnd = 0xFFFF;

// Checks the header and gives the number of glyphs it promises.
std::size_t readGlyphCount(std::span<const unsigned char> bytes) {
  if (bytes.size() < kHeaderSize) throw PsfError("file is shorter than a PSF1 header");
  if (bytes[0] != kMagic0 || bytes[1] != kMagic1) throw PsfError("not a PSF1 font (no 36 04 magic)");
  const unsigned char mode = bytes[2];
  if ((mode & ~kKnownModeBits) != 0) throw PsfError("unknown PSF1 mode bits");
  if (bytes[3] != kGlyphBytes) throw PsfError("glyphs are not 8x16");
  if ((mode & (kModeHasTable | kModeHasSequences)) == 0) throw PsfError("no unicode table");
  return (mode & kMode512) != 0 ? 512 : 256;
}

std::vector<Glyph> readGlyphs(std::span<const unsigned char> glyphBytes, std::size_t glyphCount) {
  std::vector<Glyph> glyphs(glyphCount);
  for (std::size_t index = 0; index < glyphCount; ++index) {
    std::copy_n(glyphBytes.begin() + static_cast<std::ptrdiff_t>(index * kGlyphBytes), kGlyphBytes,
                glyphs[index].begin());
  }
  return glyphs;
}

// Walks the table one little-endian 16-bit unit at a time.
class UnitReader {
 public:
  explicit UnitReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  bool atEnd() const { return position_ >= bytes_.size(); }
  std::size_t remaining() const { return bytes_.size() - position_; }
  bool hasUnit() const { return remaining() >= 2; }
  std::uint16_t next() {
    const auto unit = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
    position_ += 2;
    return unit;
  }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t position_ = 0;
};

// One glyph's entry: single code points, then sequences (each after 0xFFFE,
// which we skip, as one cell cannot show a combined character), then 0xFFFF.
void readEntry(UnitReader& reader, std::uint16_t glyphIndex, std::vector<FontMapping>& mappings) {
  bool inSequences = false;
  while (reader.hasUnit()) {
    const std::uint16_t unit = reader.next();
    if (unit == kEntryEnd) return;
    if (unit == kSequenceStart) {
      inSequences = true;
    } else if (!inSequences) {
      mappings.push_back(FontMapping{unit, glyphIndex});
    }
  }
  throw PsfError("unicode table ends before glyph " + std::to_string(glyphIndex));
}

// Sorted by code point; when a code point is listed more than once, the first
// glyph listed for it wins.
std::vector<FontMapping> sortedUnique(std::vector<FontMapping> mappings) {
  const auto byCodePoint = [](const FontMapping& a, const FontMapping& b) { return a.codePoint < b.codePoint; };
  std::stable_sort(mappings.begin(), mappings.end(), byCodePoint);
  const auto sameCodePoint = [](const FontMapping& a, const FontMapping& b) { return a.codePoint == b.codePoint; };
  mappings.erase(std::unique(mappings.begin(), mappings.end(), sameCodePoint), mappings.end());
  return mappings;
}

std::vector<FontMapping> readUnicodeTable(std::span<const unsigned char> table, std::size_t glyphCount) {
  UnitReader reader(table);
  std::vector<FontMapping> mappings;
  for (std::size_t index = 0; index < glyphCount; ++index) {
    readEntry(reader, static_cast<std::uint16_t>(index), mappings);
  }
  if (!reader.atEnd()) {
    throw PsfError(std::to_string(reader.remaining()) + " bytes after the unicode table");
  }
  return sortedUnique(std::move(mappings));
}

}  // namespace

PsfFont readPsf1(std::span<const unsigned char> bytes) {
  const std::size_t glyphCount = readGlyphCount(bytes);
  const std::span<const unsigned char> rest = bytes.subspan(kHeaderSize);
  const std::size_t glyphTableSize = glyphCount * kGlyphBytes;
  if (rest.size() < glyphTableSize) throw PsfError("glyph table shorter than its header says");
  return PsfFont{readGlyphs(rest.first(glyphTableSize), glyphCount),
                 readUnicodeTable(rest.subspan(glyphTableSize), glyphCount)};
}

}  // namespace numerology
