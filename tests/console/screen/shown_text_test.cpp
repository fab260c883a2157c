/*
 * Checks the text that a screen row is read back as: Latin letters that look Cyrillic are respelt
 * inside Russian words, while purely Latin words stay as they are. The first test sends UTF-8
 * through decoding, respelling and encoding; the second draws into a Screen and reads whole rows
 * back.
 */
#include "console/screen/shown_text.h"

#include <gtest/gtest.h>

#include <string_view>

#include "console/screen/utf8.h"

namespace numerology {
namespace {

std::string utf8(std::u32string_view text) {
  std::string encoded;
  for (const char32_t character : text) encoded += encodeUtf8(character);
  return encoded;
}

std::string spelt(std::string_view text) { return utf8(spellRussianWords(decodeUtf8(text))); }

TEST(SpellRussianWords, LatinLookAlikesInRussianWordsBecomeCyrillic) {
  // as written, as it leaves the program
  const struct {
    std::string_view written;
    std::string_view shown;
  } cases[] = {
      {"   Пpодолжим pасчет ? (y/n?)", "   Продолжим расчет ? (y/n?)"},
      {"пpогpаммами, Пифагоpа.", "программами, Пифагора."},
      {"PAСЧЕТ HA ДOM", "РАСЧЕТ HA ДОМ"},
      {"AaBCEHKMOPTXceopxy", "AaBCEHKMOPTXceopxy"},
      {"AaBCEHKMOPTXceopxyЖ", "АаВСЕНКМОРТХсеорхуЖ"},
      {"  ИМЯ:  KATE MOXA", "  ИМЯ:  KATE MOXA"},
      {"Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC .", "Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC ."},
      {"9-ти 12-ти pеально", "9-ти 12-ти реально"},
      {"Иvan Иpa", "Иvan Ира"},
      {"p\uFFFDа p3а", "p\uFFFDа p3а"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(spelt(c.written), c.shown) << c.written;
}

TEST(ShownRow, GivesEveryCellAsItShows) {
  Screen screen;
  // The escape character and the Chinese one both come back as question marks.
  const std::u32string written = U"pасчет ИМЯ: MOXA \x1b中 д";
  for (std::size_t at = 0; at < written.size(); ++at) {
    screen.drawCharacter(3, static_cast<int>(at) + 1, written[at], 1);
  }
  // Text rows count from 1 but pixels from 0, so row 3 begins at 2 * kCellHeight. The text has 21
  // characters, so the pixel lands in column 21, over the last letter, which then reads as
  // kDrawnOver.
  screen.setPixel(static_cast<int>(written.size() - 1) * kCellWidth + 1, 2 * kCellHeight + 2, 5);

  std::u32string expected = U"расчет ИМЯ: MOXA ?? ";
  expected += kDrawnOver;
  expected.resize(kTextColumns, U' ');
  EXPECT_EQ(utf8(shownRow(screen, 3)), utf8(expected));
  EXPECT_EQ(shownRow(screen, 4), std::u32string(kTextColumns, U' '));
}

}  // namespace
}  // namespace numerology
