#include "console/screen/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/psf_reader.h"

namespace numerology {
namespace {

// Every character that the program's texts use: printable ASCII (what can be
// typed, and the Latin look-alikes in the Russian texts), the Russian
// alphabet with Ё and ё, and "№".
std::u32string shownCharacters() {
  std::u32string characters;
  for (char32_t c = 32; c <= 126; ++c) characters.push_back(c);
  for (char32_t c = U'А'; c <= U'я'; ++c) characters.push_back(c);
  characters += U"Ёё№";
  return characters;
}

std::string described(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

TEST(FontTest, EveryShownCharacterHasItsOwnGlyph) {
  const std::span<const FontMapping> mappings = fontMappings();
  for (const char32_t c : shownCharacters()) {
    const bool mapped = std::any_of(mappings.begin(), mappings.end(),
                                    [c](const FontMapping& mapping) { return mapping.codePoint == c; });
    EXPECT_TRUE(mapped) << described(c) << " is missing from the font";
  }
}

TEST(FontTest, LooksUpEveryMappingOfTheTable) {
  for (const FontMapping& mapping : fontMappings()) {
    EXPECT_EQ(glyphIndexFor(mapping.codePoint), mapping.glyphIndex) << described(mapping.codePoint);
  }
}

TEST(FontTest, CharactersTheFontLacksShowAsQuestionMark) {
  const std::u32string lacking = {U'\0', U'\x7F', U'\u4E2D', U'\U0001F600', U'\U0010FFFF'};
  for (const char32_t c : lacking) {
    EXPECT_EQ(glyphIndexFor(c), glyphIndexFor(U'?')) << described(c);
    EXPECT_EQ(&glyphFor(c), &glyphFor(U'?')) << described(c);
    EXPECT_EQ(drawnCharacter(c), U'?') << described(c);
  }
  for (const char32_t c : {U' ', U'p', U'р', U'Ё', U'~'}) EXPECT_EQ(drawnCharacter(c), c) << described(c);
}

// Latin and Cyrillic letters that are written alike may share a bitmap (Latin
// "p" and Cyrillic "р" do in this font, which suits texts that mix them);
// every other pair of shown characters, "И" and "N" or "З" and "3", must look
// different.
TEST(FontTest, DistinctLettersLookDifferent) {
  const std::u32string latin = U"ABCEHKMOPTXaceopxy";
  const std::u32string cyrillic = U"АВСЕНКМОРТХасеорху";
  std::map<char32_t, char32_t> cyrillicLookAlike;
  for (std::size_t i = 0; i < latin.size(); ++i) cyrillicLookAlike[latin[i]] = cyrillic[i];

  std::map<Glyph, char32_t> firstWithBitmap;
  for (const char32_t c : shownCharacters()) {
    const auto [entry, added] = firstWithBitmap.emplace(glyphFor(c), c);
    if (added) continue;
    const auto lookAlike = cyrillicLookAlike.find(entry->second);
    const bool allowed = lookAlike != cyrillicLookAlike.end() && lookAlike->second == c;
    EXPECT_TRUE(allowed) << described(c) << " looks like " << described(entry->second);
  }
}

std::vector<unsigned char> fileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The embedded arrays hold exactly what the build's font file holds.
TEST(FontTest, EmbeddedFontIsTheConsoleFontFile) {
  const PsfFont file = readPsf1(fileBytes(NUMEROLOGY_UNPACKED_FONT));
  const std::span<const Glyph> glyphs = fontGlyphs();
  EXPECT_TRUE(std::equal(glyphs.begin(), glyphs.end(), file.glyphs.begin(), file.glyphs.end()));
  const std::span<const FontMapping> mappings = fontMappings();
  ASSERT_EQ(mappings.size(), file.mappings.size());
  for (std::size_t i = 0; i < mappings.size(); ++i) {
    EXPECT_EQ(mappings[i].codePoint, file.mappings[i].codePoint) << "mapping " << i;
    EXPECT_EQ(mappings[i].glyphIndex, file.mappings[i].glyphIndex) << "mapping " << i;
  }
}

}  // namespace
}  // namespace numerology
