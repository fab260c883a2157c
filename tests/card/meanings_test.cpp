/*
 * Checks the wording of the square's meanings and the way the JSON and the text of a reading carry
 * them. The helpers at the top split UTF-8 into words and look for forbidden stems, and
 * expectAGoodText applies them with limits on length and sentences to the texts of the digits, the
 * lines and the note. Later tests run whole readings for the dates in kDates, work out the
 * expected meanings from the square's counts, and compare them with squareMeanings, readingJson
 * and readingText. The order rows, columns, diagonals ties lineCells, lineTotals and the printed
 * paragraphs together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_json.h"
#include "card/card_text.h"
#include "card/meanings.h"
#include "card/pythagoras_square.h"
#include "card/reading_card.h"
#include "console/screen/utf8.h"

namespace numerology {
namespace {

// Limits on length are meant in characters, while size() counts bytes, and a Cyrillic letter takes
// two bytes in UTF-8.
std::size_t codePoints(std::string_view text) { return decodeUtf8(text).size(); }

// Cyrillic and Latin letters in lower case; every other character stays.
char32_t lowerCase(char32_t character) {
  // Both alphabets keep their small letters 0x20 above the capitals: U+0410 becomes U+0430, and
  // 0x41 becomes 0x61. U+0401 lies outside the Cyrillic range and has its small form at U+0451, so
  // it needs the case of its own below.
  if ((character >= U'А' && character <= U'Я') || (character >= U'A' && character <= U'Z')) return character + 0x20;
  return character == U'Ё' ? U'ё' : character;
}

// The words of a text, letters only, in lower case: "по-своему" is two.
std::vector<std::wstring> words(std::string_view text) {
  // Starts with one empty word, so back() is valid from the first character on.
  std::vector<std::wstring> result(1);
  for (const char32_t character : decodeUtf8(text)) {
    const char32_t lower = lowerCase(character);
    // The letter ё comes after я in Unicode, outside the range а to я, and without its own test
    // "умрёт" would fall apart into two words.
    if ((lower >= U'а' && lower <= U'я') || lower == U'ё' || (lower >= U'a' && lower <= U'z')) {
      // std::wregex works on wchar_t, hence the cast. The letters let through end at U+0451, so
      // they fit even a 16-bit wchar_t.
      result.back() += static_cast<wchar_t>(lower);
    } else if (!result.back().empty()) {
      // A new word opens only after a word with letters, so a run of blanks and punctuation adds
      // no empty words.
      result.emplace_back();
    }
  }
  // A text that ends in a full stop leaves an empty word open, and a text without letters leaves
  // only that one; the result is then an empty list.
  if (result.back().empty()) result.pop_back();
  return result;
}

// A word that names death, illness or a diagnosis, in any of its forms: the
// stems at the start of a word, and the forms of "рак" and "умер" themselves,
// so that "характер", "ракурс" and "умеренный" pass.
bool isForbidden(const std::wstring& word) {
  // The first group is followed by ".*" and so takes any ending, while the alternatives after it
  // must be the whole word. Static, so the expression is built once and not for each word tested.
  static const std::wregex kForbidden(
      L"(смерт|умира|умр|умерл|умерш|умерет|болезн|диагно|инвалид|бесплод|онколог|раков).*"
      L"|умер|рак|рака|раку|раком|раке|раки|ракам|раками|раках");
  // regex_match has to cover the whole word, where regex_search would also find "рак" inside
  // "характер". "ракурс" fails too: it is neither one of the listed forms nor does it begin with
  // "раков".
  return std::regex_match(word, kForbidden);
}

// Gives the word itself rather than a yes or no, so that a failed check shows what was found. It
// comes back in lower case, as words() made it, and "" means that none was found.
std::string firstForbiddenWord(std::string_view text) {
  for (const std::wstring& word : words(text)) {
    if (!isForbidden(word)) continue;
    std::string utf8;
    for (const wchar_t letter : word) utf8 += encodeUtf8(static_cast<char32_t>(letter));
    return utf8;
  }
  return "";
}

// "Не умрёт." becomes "не" and "умрёт"; the first passes and the second matches the stem "умр".
// Among the innocent words "умиротворённый" comes closest: it begins with "умир", but the stem is
// "умира".
TEST(MeaningsCheck, FindsEachFormOfAForbiddenWordAndNoInnocentWordThatHoldsOne) {
  // text, the word found in it
  const struct {
    std::string_view text;
    std::string_view found;
  } cases[] = {
      {"Смертью", "смертью"},
      {"Не умрёт.", "умрёт"},
      {"Она умерла", "умерла"},
      {"Умер", "умер"},
      {"от болезней", "болезней"},
      {"Диагнозом", "диагнозом"},
      {"инвалидность", "инвалидность"},
      {"Бесплодие", "бесплодие"},
      {"рака", "рака"},
      {"Раковина", "раковина"},
      {"Рак", "рак"},
      {"онкологический", "онкологический"},
      {"характер, драка, ракурс и ракета", ""},
      {"умеренный и умиротворённый", ""},
      {"прекрасный", ""},
  };
  for (const auto& row : cases) EXPECT_EQ(firstForbiddenWord(row.text), row.found) << row.text;
}

// The number of sentences: each ends at a full stop, a question or an exclamation mark.
std::size_t sentences(std::string_view text) {
  // Counting bytes is enough here, as UTF-8 never uses an ASCII byte inside a longer character.
  // Each mark counts by itself, so "..." would be three sentences.
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return c == '.' || c == '!' || c == '?'; }));
}

// Uses EXPECT throughout, so one run reports each rule that a text breaks; what names the text in
// the message.
void expectAGoodText(std::string_view text, const std::string& what) {
  EXPECT_GE(codePoints(text), 30U) << what << ": " << text;
  EXPECT_LE(codePoints(text), 600U) << what << ": " << text;
  EXPECT_TRUE(text.ends_with(".")) << what << ": " << text;
  EXPECT_GE(sentences(text), 1U) << what << ": " << text;
  EXPECT_LE(sentences(text), 3U) << what << ": " << text;
  EXPECT_EQ(firstForbiddenWord(text), "") << what << ": " << text;
  // The wrapping test joins the printed lines with single blanks and compares the result with the
  // text, which a double blank could not survive at a line break.
  EXPECT_EQ(text.find("  "), std::string_view::npos) << what << ": " << text;
}

// The least total of each band of a line: weak, middle, strong.
constexpr std::array<int, 3> kBandStarts = {0, 3, 6};

// The counts run one past kLastOwnDigitCount, because that last text serves all higher counts.
// Digits and lines share one set, so a line may not repeat a digit's text either.
TEST(Meanings, EveryCountOfEveryDigitAndEveryBandOfEveryLineHasAKindTextOfItsOwn) {
  // The set compares the characters, not the addresses, so two equal literals count as a repeat.
  // It holds views, so the texts have to outlive the calls that return them.
  std::set<std::string_view> texts;
  for (int digit = 1; digit <= 9; ++digit) {
    for (int count = 0; count <= kLastOwnDigitCount + 1; ++count) {
      const std::string_view text = digitMeaning(digit, count);
      expectAGoodText(text, "digit " + std::to_string(digit) + " counted " + std::to_string(count));
      EXPECT_TRUE(texts.insert(text).second) << "a second time: " << text;
    }
  }
  // Names are headings, not sentences, so they are held only to being distinct and free of
  // forbidden words.
  std::set<std::string_view> names;
  for (std::size_t line = 0; line < kSquareLines; ++line) {
    EXPECT_TRUE(names.insert(lineName(line)).second) << lineName(line);
    EXPECT_EQ(firstForbiddenWord(lineName(line)), "");
    for (const int total : kBandStarts) {
      const std::string_view text = lineMeaning(line, total);
      expectAGoodText(text, std::string(lineCells(line)) + " with " + std::to_string(total));
      EXPECT_TRUE(texts.insert(text).second) << "a second time: " << text;
    }
  }
  expectAGoodText(meaningsNote(), "the note");
  // Looks for the stem alone, so the note may use the word in any of its forms.
  EXPECT_NE(meaningsNote().find("традици"), std::string_view::npos) << meaningsNote();
}

// Rows, then columns, then diagonals. lineTotals lists its counts in the same order, and the tests
// below pair the two by index.
TEST(Meanings, TheLinesComeInTheCardsOrder) {
  const std::vector<std::string_view> expected = {"1-4-7", "2-5-8", "3-6-9", "1-2-3",
                                                  "4-5-6", "7-8-9", "1-5-9", "3-5-7"};
  std::vector<std::string_view> cells;
  for (std::size_t line = 0; line < kSquareLines; ++line) cells.push_back(lineCells(line));
  EXPECT_EQ(cells, expected);
}

TEST(Meanings, TheSameCountAlwaysGivesTheSameText) {
  // A count is at most 16, and a line holds at most three of them.
  for (int digit = 1; digit <= 9; ++digit) {
    for (int count = kLastOwnDigitCount + 1; count <= 16; ++count) {
      EXPECT_EQ(digitMeaning(digit, count), digitMeaning(digit, kLastOwnDigitCount + 1)) << digit << " " << count;
    }
  }
  for (std::size_t line = 0; line < kSquareLines; ++line) {
    // 48 is three cells of 16 each, the bound named above.
    for (int total = 0; total <= 48; ++total) {
      // upper_bound finds the first start above the total, and the band is the one before it. A
      // total of 3 stops at the start 6, index 2, which gives band 1; a total of 48 runs to the
      // end, index 3, and gives band 2. As the first start is 0 and no total is negative, the
      // index never falls below 0.
      const auto band = std::ranges::upper_bound(kBandStarts, total) - kBandStarts.begin() - 1;
      EXPECT_EQ(lineMeaning(line, total), lineMeaning(line, kBandStarts[static_cast<std::size_t>(band)]))
          << lineCells(line) << " " << total;
    }
  }
}

// Tries the values just outside each range: 0 and 10 for a digit, kSquareLines for a line, whose
// last index is one less, and -1 for a count. High counts are not refused; they share the last
// text.
TEST(Meanings, ADigitOrLineOrCountThatNoSquareHasIsRefused) {
  EXPECT_THROW(digitMeaning(0, 1), std::out_of_range);
  EXPECT_THROW(digitMeaning(10, 1), std::out_of_range);
  EXPECT_THROW(digitMeaning(1, -1), std::out_of_range);
  EXPECT_THROW(lineName(kSquareLines), std::out_of_range);
  EXPECT_THROW(lineMeaning(kSquareLines, 0), std::out_of_range);
  EXPECT_THROW(lineMeaning(0, -1), std::out_of_range);
}

// Readings whose squares differ in every way the texts do: typical counts,
// three sixes, the year 2000, ten ones and six empty cells.
constexpr DateDigits kDates[] = {
    {1, 5, 0, 7, 1, 9, 8, 5}, {0, 1, 0, 6, 1, 9, 6, 1}, {0, 1, 0, 1, 2, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 5}, {2, 9, 0, 2, 1, 9, 8, 8},
};

// Has to keep the order of lineCells, as the callers match both by index.
std::array<int, kSquareLines> lineTotals(const PythagorasSquare& square) {
  return {square.rowCounts[0],    square.rowCounts[1],    square.rowCounts[2],      square.columnCounts[0],
          square.columnCounts[1], square.columnCounts[2], square.diagonalCounts[0], square.diagonalCounts[1]};
}

TEST(Meanings, AReadingsMeaningsAreThoseOfItsCounts) {
  for (const DateDigits& date : kDates) {
    const ProgramState state = runReading("Anna", date).state;
    const PythagorasSquare square = pythagorasSquare(state.energy);
    const SquareMeanings meanings = squareMeanings(square);
    for (int digit = 1; digit <= 9; ++digit) {
      // The meanings start at index 0 for digit 1, while energyCount is indexed by the digit
      // itself.
      const DigitMeaning& meaning = meanings.digits[static_cast<std::size_t>(digit - 1)];
      EXPECT_EQ(meaning.digit, digit);
      EXPECT_EQ(meaning.count, static_cast<int>(state.energy.energyCount[static_cast<std::size_t>(digit)]));
      EXPECT_EQ(meaning.text, digitMeaning(digit, meaning.count));
    }
    const std::array<int, kSquareLines> totals = lineTotals(square);
    for (std::size_t line = 0; line < kSquareLines; ++line) {
      EXPECT_EQ(meanings.lines[line].cells, lineCells(line));
      EXPECT_EQ(meanings.lines[line].count, totals[line]);
      EXPECT_EQ(meanings.lines[line].name, lineName(line));
      // The text is looked up from the total taken from the square, so a meaning built from
      // another line's count fails here unless both fall in one band.
      EXPECT_EQ(meanings.lines[line].text, lineMeaning(line, totals[line]));
    }
  }
}

// Adds the quotes and escapes nothing, so it fits only texts without quotes, backslashes or
// control characters.
std::string jsonQuoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Builds the whole block as one string, so the order of the keys, the indentation and the commas
// are checked along with the values.
TEST(MeaningsJson, FollowTheGridWithACountAndTextForEachDigitAndLine) {
  for (const DateDigits& date : kDates) {
    const ProgramState state = runReading("Anna", date).state;
    const std::string json = readingJson(state);
    const PythagorasSquare square = pythagorasSquare(state.energy);
    // What follows gridLines, entry by entry, with the counts of the square.
    std::string expected = "\n  \"meanings\": {\n    \"digits\": [\n";
    for (int digit = 1; digit <= 9; ++digit) {
      const int count = digitCount(square, digit);
      // The entry for digit 9 closes without a comma, as JSON allows none before the closing
      // bracket.
      expected += "      {\"digit\": " + std::to_string(digit) + ", \"count\": " + std::to_string(count) +
                  ", \"text\": " + jsonQuoted(digitMeaning(digit, count)) + (digit < 9 ? "},\n" : "}\n");
    }
    expected += "    ],\n    \"lines\": [\n";
    const std::array<int, kSquareLines> totals = lineTotals(square);
    for (std::size_t line = 0; line < kSquareLines; ++line) {
      expected += "      {\"cells\": " + jsonQuoted(lineCells(line)) + ", \"count\": " + std::to_string(totals[line]) +
                  ", \"name\": " + jsonQuoted(lineName(line)) +
                  ", \"text\": " + jsonQuoted(lineMeaning(line, totals[line])) +
                  (line + 1 < kSquareLines ? "},\n" : "}\n");
    }
    expected += "    ],\n    \"note\": " + jsonQuoted(meaningsNote()) + "\n  },\n";
    const std::size_t gridLines = json.find("\n  \"gridLines\": ");
    ASSERT_NE(gridLines, std::string::npos) << json;
    // The search starts at gridLines + 1 to step over the line break that the match itself begins
    // with. It finds the break that ends the gridLines line, and the block has to begin exactly
    // there, with nothing between.
    EXPECT_EQ(json.find(expected), json.find('\n', gridLines + 1)) << json;
  }
}

// Blank lines stay in the list as empty strings, which meaningsParagraphs relies on; the line
// break at the very end adds no extra line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The text's paragraphs from the meanings' heading to the levels, each as its
// lines: the heading, then a heading and its text for each digit and line,
// then the note.
std::vector<std::vector<std::string>> meaningsParagraphs(const std::vector<std::string>& text) {
  std::vector<std::vector<std::string>> paragraphs;
  auto at = std::ranges::find(text, "ЧТО ГОВОРИТ КВАДРАТ");
  // The end is known by the last words of the levels line, as its beginning changes with the
  // reading. If the heading is missing, the loop does not run and the result is empty, which the
  // count of paragraphs then catches.
  for (paragraphs.emplace_back(); at != text.end() && !at->ends_with("- уровни графика по десятилетиям"); ++at) {
    if (at->empty()) {
      paragraphs.emplace_back();
    } else {
      paragraphs.back().push_back(*at);
    }
  }
  // The blank line above the levels.
  if (!paragraphs.empty() && paragraphs.back().empty()) paragraphs.pop_back();
  return paragraphs;
}

// A line without a blank comes back whole, since find gives npos and substr stops at the end.
std::string firstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

// The lines of a wrapped text: none longer than 80 code points, none with a
// blank at either end, and each as full as the next line's first word allows.
void expectWrappedAtBlanks(const std::vector<std::string>& wrapped, const std::string& what) {
  for (std::size_t at = 0; at < wrapped.size(); ++at) {
    const std::string& line = wrapped[at];
    EXPECT_LE(codePoints(line), 80U) << what << ": " << line;
    EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << what << ": [" << line << "]";
    if (at + 1 < wrapped.size()) {
      // A line of 75 before a word of 4 comes to 75 + 1 + 4 = 80, so the word would still have
      // fitted and the check fails; with a word of 5 the sum is 81 and the break is right.
      EXPECT_GT(codePoints(line) + 1 + codePoints(firstWord(wrapped[at + 1])), 80U) << what << ": " << line;
    }
  }
}

std::string joined(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last) {
  std::string text;
  for (auto at = first; at != last; ++at) text += (text.empty() ? "" : " ") + *at;
  return text;
}

// The paragraphs are used by position: 0 is the heading, 1 to 9 the digits, 10 to 17 the lines and
// 18 the note.
TEST(MeaningsText, EachTextStandsUnderItsHeadingWrappedAtBlanksTo80AndTheNoteLast) {
  for (const DateDigits& date : kDates) {
    const ReadingCard card = runReading("Anna", date);
    const std::vector<std::vector<std::string>> paragraphs = meaningsParagraphs(lines(readingText(card)));
    const SquareMeanings meanings = squareMeanings(pythagorasSquare(card.state.energy));
    // The heading, nine digits, eight lines, the note.
    ASSERT_EQ(paragraphs.size(), 19U) << readingText(card);
    EXPECT_EQ(paragraphs[0], std::vector<std::string>{"ЧТО ГОВОРИТ КВАДРАТ"});
    for (std::size_t at = 0; at < meanings.digits.size(); ++at) {
      const DigitMeaning& digit = meanings.digits[at];
      const std::vector<std::string>& paragraph = paragraphs[1 + at];
      // Stops here if a paragraph has no line below its heading, so the ranges from begin() + 1 on
      // hold at least one line.
      ASSERT_GE(paragraph.size(), 2U);
      // Repeats the digit as the square does: digit 1 counted twice gives "11". A count of 0 gives
      // an empty string, for which the heading shows a dash.
      const std::string cell(static_cast<std::size_t>(digit.count), static_cast<char>('0' + digit.digit));
      EXPECT_EQ(paragraph[0], "Цифра " + std::to_string(digit.digit) + " (" + (cell.empty() ? "—" : cell) + ")");
      EXPECT_EQ(joined(paragraph.begin() + 1, paragraph.end()), digit.text);
      expectWrappedAtBlanks({paragraph.begin() + 1, paragraph.end()}, paragraph[0]);
    }
    for (std::size_t at = 0; at < meanings.lines.size(); ++at) {
      const LineMeaning& line = meanings.lines[at];
      const std::vector<std::string>& paragraph = paragraphs[10 + at];
      ASSERT_GE(paragraph.size(), 2U);
      // A line's heading gives its total as a number, unlike a digit's heading, which shows the
      // cell.
      EXPECT_EQ(paragraph[0], "Линия " + std::string(line.cells) + " «" + std::string(line.name) + "» (" +
                                  std::to_string(line.count) + ")");
      EXPECT_EQ(joined(paragraph.begin() + 1, paragraph.end()), line.text);
      expectWrappedAtBlanks({paragraph.begin() + 1, paragraph.end()}, paragraph[0]);
    }
    // The note has no heading, so its text begins with the paragraph's first line.
    EXPECT_EQ(joined(paragraphs[18].begin(), paragraphs[18].end()), meaningsNote());
    expectWrappedAtBlanks(paragraphs[18], "the note");
  }
}

}  // namespace
}  // namespace numerology
