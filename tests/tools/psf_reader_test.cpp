/*
 * Tests the PSF1 reader on fonts built in memory, so no font file is needed. Small builders put
 * together a header, a glyph table and a Unicode table, and the tests pass the bytes to readPsf1.
 * Good fonts are checked by their glyphs and by the full list of mappings in order; damaged ones
 * by the exact message of the PsfError.
 */
#include "tools/psf_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace numerology {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::uint16_t kSequenceStart = 0xFFFE;
constexpr std::uint16_t kEntryEnd = 0xFFFF;

Bytes header(unsigned char mode, unsigned char charSize = 16) { return {0x36, 0x04, mode, charSize}; }

// Glyph i has every pixel line set to the byte i, so each glyph can be told apart.
Bytes glyphTable(std::size_t count) {
  Bytes bytes;
  // The cast keeps the low eight bits, so glyph 300 is filled with 44.
  for (std::size_t index = 0; index < count; ++index) bytes.insert(bytes.end(), 16, static_cast<unsigned char>(index));
  return bytes;
}

// Units are stored low byte first: 0x0410 becomes 10 04.
void appendUnits(Bytes& bytes, const std::vector<std::uint16_t>& units) {
  for (const std::uint16_t unit : units) {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
}

// A Unicode table of `count` entries: the first ones as given, the rest empty.
Bytes unicodeTable(std::size_t count, const std::vector<std::vector<std::uint16_t>>& firstEntries) {
  Bytes bytes;
  for (std::size_t index = 0; index < count; ++index) {
    if (index < firstEntries.size()) appendUnits(bytes, firstEntries[index]);
    // Empty entries get their end mark too, since an entry's place in the table is what ties it to
    // a glyph.
    appendUnits(bytes, {kEntryEnd});
  }
  return bytes;
}

// The mode and the glyph count are independent here, which lets a test build a header that
// promises more glyphs than follow.
Bytes font(unsigned char mode, std::size_t glyphCount, const Bytes& table) {
  Bytes bytes = header(mode);
  const Bytes glyphs = glyphTable(glyphCount);
  bytes.insert(bytes.end(), glyphs.begin(), glyphs.end());
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

struct ExpectedMapping {
  char32_t codePoint;
  std::uint16_t glyphIndex;
};

void expectMappings(const PsfFont& read, const std::vector<ExpectedMapping>& expected) {
  // ASSERT_EQ leaves this function on a mismatch, so the loop never indexes past the shorter list;
  // the calling test goes on.
  ASSERT_EQ(read.mappings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(read.mappings[i].codePoint, expected[i].codePoint) << "mapping " << i;
    EXPECT_EQ(read.mappings[i].glyphIndex, expected[i].glyphIndex) << "mapping " << i;
  }
}

TEST(PsfReaderTest, ReadsGlyphsAndSortsTheUnicodeTable) {
  const Bytes table =
      unicodeTable(256, {
                            {0x0410, 'A'},                                            // glyph 0: Cyrillic and Latin A
                            {'B', kSequenceStart, 'B', 0x0301, kSequenceStart, 'x'},  // sequences are skipped
                            {},                                                       // glyph 2: no code point
                            {' ', 0x00A0},
                        });
  const PsfFont read = readPsf1(font(0x02, 256, table));

  ASSERT_EQ(read.glyphs.size(), 256U);
  EXPECT_EQ(read.glyphs[0], Glyph{});
  // The last line of glyph 3 and the first of glyph 255 show that glyphs are cut at the right
  // 16-byte steps.
  EXPECT_EQ(read.glyphs[3][15], 3);
  EXPECT_EQ(read.glyphs[255][0], 255);
  // Order is by code point, not by glyph: 0x0410 is listed first in the table but comes last here.
  // 0x0301 and 'x' occur only inside sequences and so give no mapping.
  expectMappings(read, {{' ', 3}, {'A', 0}, {'B', 1}, {0x00A0, 3}, {0x0410, 0}});
}

TEST(PsfReaderTest, ReadsA512GlyphFontWithSequences) {
  // Only 511 entries are built, leaving the last one to be appended by hand with its sequence.
  Bytes table = unicodeTable(511, {{'a'}});
  appendUnits(table, {0x2116, kSequenceStart, 'N', 'o', kEntryEnd});  // glyph 511
  // Mode 0x04 without 0x02 must also be taken as a font with a Unicode table.
  const PsfFont read = readPsf1(font(0x01 | 0x04, 512, table));

  ASSERT_EQ(read.glyphs.size(), 512U);
  EXPECT_EQ(read.glyphs[511][0], 0xFF);  // 511 as a byte
  expectMappings(read, {{'a', 0}, {0x2116, 511}});
}

TEST(PsfReaderTest, FirstGlyphListedForACodePointWins) {
  const Bytes table = unicodeTable(256, {{'s', 's'}, {'t'}, {'s', 'u'}});
  // The repeat of 's' within glyph 0 and the one in glyph 2 are both dropped, yet 'u' after the
  // latter still counts.
  expectMappings(readPsf1(font(0x02, 256, table)), {{'s', 0}, {'t', 1}, {'u', 2}});
}

struct FailureCase {
  const char* name;
  Bytes bytes;
  std::string message;
};

// The count must not exceed the size, or the unsigned subtraction wraps to a huge length.
Bytes withoutLastBytes(Bytes bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

Bytes withExtraBytes(Bytes bytes, std::size_t count) {
  bytes.insert(bytes.end(), count, 0);
  return bytes;
}

TEST(PsfReaderTest, NamesTheCheckThatFailed) {
  const Bytes table = unicodeTable(256, {{'A'}});
  const Bytes valid = font(0x02, 256, table);
  // 255 finished entries leave glyph 255 to the units appended next, which run to the end of the
  // file without an end mark.
  Bytes unterminatedSequence = font(0x02, 256, unicodeTable(255, {}));
  appendUnits(unterminatedSequence, {'z', kSequenceStart, 'z', 0x0301});

  // The cases also fix the order of the checks: a bare header with unknown mode bits or 8-line
  // glyphs must be refused for that, not for its absent glyph table. In the case with 512 glyphs
  // promised, 256 glyphs take 4096 bytes and the table 514, so even together they fall short of
  // the 8192 needed. Cutting 2 bytes from the valid font removes the last end mark whole and
  // cutting 1 splits it; both must name glyph 255.
  const std::vector<FailureCase> cases = {
      // name, bytes, message
      {"empty", {}, "file is shorter than a PSF1 header"},
      {"half a header", {0x36, 0x04}, "file is shorter than a PSF1 header"},
      {"PSF2 magic", {0x72, 0xb5, 0x4a, 0x86, 0, 0, 0, 0}, "not a PSF1 font (no 36 04 magic)"},
      {"unknown mode", header(0x0A), "unknown PSF1 mode bits"},
      {"8x8 glyphs", header(0x02, 8), "glyphs are not 8x16"},
      {"no table", font(0x00, 256, {}), "no unicode table"},
      {"header only", header(0x02), "glyph table shorter than its header says"},
      {"512 glyphs promised, 256 given", font(0x03, 256, table), "glyph table shorter than its header says"},
      {"glyphs only", font(0x02, 256, {}), "unicode table ends before glyph 0"},
      {"table cut before the last entry ends", withoutLastBytes(valid, 2), "unicode table ends before glyph 255"},
      {"table cut inside a unit", withoutLastBytes(valid, 1), "unicode table ends before glyph 255"},
      {"table of 100 entries", font(0x02, 256, unicodeTable(100, {})), "unicode table ends before glyph 100"},
      {"unterminated sequence", unterminatedSequence, "unicode table ends before glyph 255"},
      {"trailing bytes", withExtraBytes(valid, 3), "3 bytes after the unicode table"},
  };
  for (const FailureCase& c : cases) {
    try {
      readPsf1(c.bytes);
      // Reached only when nothing was thrown. An exception other than PsfError is not caught here
      // and ends the test, leaving later cases untried.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const PsfError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.name;
    }
  }
}

}  // namespace
}  // namespace numerology
