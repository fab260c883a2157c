#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "card/card_json.h"
#include "card/card_pictures.h"
#include "card/card_text.h"
#include "card/reading_card.h"
#include "console/screen/screen_png.h"
#include "console/screen/utf8.h"
#include "tests/support/screen_png.h"
#include "tests/support/screen_reader.h"

namespace numerology {
namespace {

constexpr DateDigits kTypicalDate = {1, 5, 0, 7, 1, 9, 8, 5};
// Three sixes: the warning and the phrase.
constexpr DateDigits kThreeSixes = {0, 1, 0, 6, 1, 9, 6, 1};
// A first year digit of 2: the notice for years from 2000 on.
constexpr DateDigits kYear2000 = {0, 1, 0, 1, 2, 0, 0, 0};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The text's lines from the first on, as the screen rows from row 1 on read
// back: the text says what the screen shows.
void expectLinesAsRows(const std::vector<std::string>& text, std::size_t first, std::size_t count,
                       const ShownScreen& shown) {
  for (std::size_t at = 0; at < count; ++at) {
    const int row = static_cast<int>(at) + 1;
    EXPECT_EQ(testing::asDrawn(text.at(first + at)), testing::readRow(shown.screen, row)) << "row " << row;
  }
}

// A path in the temporary directory of this process's own, as other builds
// may run the same tests at the same time.
std::filesystem::path scratchPath(std::string_view what) {
  return std::filesystem::temp_directory_path() /
         ("numerology_card_test_" + std::to_string(::getpid()) + "_" + std::string(what));
}

// A file where a directory would have to be.
void createEmptyFile(const std::filesystem::path& path) { const std::ofstream created(path); }

TEST(ReadingCard, TheRunKeepsTheScreensThatWaitForTheUser) {
  const ReadingCard card = runReading("Anna", kTypicalDate);
  EXPECT_EQ(testing::readRow(card.titleScreen.screen, 12), testing::asDrawn("   ВВЕДИТЕ ВАШЕ ИМЯ И НАЖМИТЕ ENTER? "));
  EXPECT_EQ(testing::readRow(card.summaryScreen.screen, 22),
            testing::asDrawn("      Построить график достигаемого Вами рейтинга предназначения ? (y/n)"));
  EXPECT_EQ(card.summaryScreen.cursorRow, 23);
  EXPECT_EQ(card.lifeGraph.cursorRow, 24);
  EXPECT_EQ(card.lifeGraph.screen.pixel(65, 265), 12) << "decade 1 rises from level 0 to 150";
  EXPECT_EQ(testing::readRow(card.finalReport.screen, 23), testing::asDrawn("     НОВЫЙ  РАСЧЕТ ? (y/n)"));
  EXPECT_EQ(card.state.birth.name, "Anna");
  EXPECT_EQ(card.state.balance.mindPercent, 38);
}

TEST(ReadingCard, TheNameIsReadAsTheProgramReadsATypedLine) {
  EXPECT_EQ(runReading("   Anna, Maria", kTypicalDate).state.birth.name, "Anna");
}

TEST(ReadingCardText, ShowsTheSummaryTheSquareTheLevelsAndTheReportAsDrawn) {
  const ReadingCard card = runReading("Anna", kTypicalDate);
  const std::vector<std::string> text = lines(readingText(card));
  // 21 summary rows, a blank line, the square (its heading, 7 lines of table
  // and 3 of counts), a blank line, the levels, a blank line, 21 report rows
  // (the last, blank, row of the report dropped).
  ASSERT_EQ(text.size(), 57U) << readingText(card);
  expectLinesAsRows(text, 0, 21, card.summaryScreen);
  EXPECT_EQ(text[21], "");
  const std::vector<std::string> square(text.begin() + 22, text.begin() + 33);
  EXPECT_EQ(square, (std::vector<std::string>{
                        "КВАДРАТ  ПИФАГОРА",
                        "┌────┬────┬────┐",
                        "│ 11 │ 4  │ 77 │",
                        "├────┼────┼────┤",
                        "│ —  │ 55 │ 8  │",
                        "├────┼────┼────┤",
                        "│ 33 │ 6  │ 99 │",
                        "└────┴────┴────┘",
                        " 5  3  5     - строки 1-4-7, 2-5-8, 3-6-9",
                        " 4  4  5     - столбцы 1-2-3, 4-5-6, 7-8-9",
                        " 6  6     - диагонали 1-5-9, 3-5-7",
                    }));
  EXPECT_EQ(text[33], "");
  // The levels as the graph's labels name them, the digits 0 to 9; decades 8
  // to 10 repeat 1 to 3.
  EXPECT_EQ(text[34], " 5  9  3  1  9  9  2  5  9  3     - уровни графика по десятилетиям");
  EXPECT_EQ(text[35], "");
  expectLinesAsRows(text, 36, 21, card.finalReport);
  EXPECT_EQ(text[4], " 2  0  2  1  2  1  2  1  2     - Девятизначный код");
  EXPECT_EQ(text[8], " 5  9  3  1  9  9  2     - 7-ми значный код");
  EXPECT_EQ(text[51], "   38 % - ВОЛЯ  -  5  - ЦЕЛЕУСТРЕМЛЕННОСТЬ");
}

TEST(ReadingCardText, TheLevelsAreTheDigitsTheGraphClimbsThrough) {
  // 05.03.1972: the life product 991,916 has six digits, so decade 7 is 0.
  const ReadingCard card = runReading("Anna", {0, 5, 0, 3, 1, 9, 7, 2});
  const std::string levels = " 6  1  9  1  9  9  0  6  1  9     - уровни графика по десятилетиям\n";
  EXPECT_NE(readingText(card).find("\n" + levels), std::string::npos) << readingText(card);
}

TEST(ReadingCardText, LettersSharedByTwoScriptsReadInTheScriptOfTheirWord) {
  const std::string text = readingText(runReading("KATE MOXA", kTypicalDate));
  // Every letter of these is one that Latin and Cyrillic draw alike, or a
  // word where a Latin p stands among Cyrillic letters.
  for (const std::string_view expected :
       {"  ДАТА РОЖДЕНИЯ   1  5 . 0  7   1  9  8  5     ИМЯ: KATE MOXA", " 13 - ое Воплощение",
        "   23 % - ДУША  -  3  - ОТНОШЕНИЕ К СЕМЬЕ", "  ИМЯ:  KATE MOXA", "  9   - Число рождения",
        "    Судьбы, или Календарь жизни. Файл ЗНАМЕНИК.DOC или ZNAMENIK.DOC ."}) {
    EXPECT_NE(text.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n in\n" << text;
  }
}

// The first word of the text that holds both Latin and Cyrillic letters, or "".
std::string firstMixedWord(const std::string& text) {
  const auto latin = [](char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); };
  const auto cyrillic = [](char32_t c) { return c >= 0x400 && c <= 0x4FF; };
  std::u32string word;
  for (const char32_t character : decodeUtf8(text + " ")) {
    if (latin(character) || cyrillic(character)) {
      word += character;
      continue;
    }
    if (std::ranges::any_of(word, latin) && std::ranges::any_of(word, cyrillic)) {
      std::string utf8;
      for (const char32_t letter : word) utf8 += encodeUtf8(letter);
      return utf8;
    }
    word.clear();
  }
  return "";
}

TEST(ReadingCardText, NoWordMixesScriptsWhateverTheScreen) {
  for (const DateDigits& date : {kTypicalDate, kThreeSixes, kYear2000}) {
    EXPECT_EQ(firstMixedWord(readingText(runReading("Olga", date))), "");
  }
}

TEST(ReadingCardText, WithThreeSixesTheSummaryIsWhatStaysOnTheScreen) {
  // The warning pushes the graph question to row 24, which moves the text up:
  // the title row has left the screen when the question waits.
  const ReadingCard card = runReading("Anna", kThreeSixes);
  const std::vector<std::string> text = lines(readingText(card));
  EXPECT_EQ(text.at(0), "  ДАТА РОЖДЕНИЯ   0  1 . 0  6   1  9  6  1     ИМЯ: Anna");
  EXPECT_EQ(text.at(21), "   МНОГО РАБОТАТЬ НАД СОБОЙ. ЧИТАЙТЕ РЕКОМОЕНДАЦИИ ВАМ.");
  EXPECT_EQ(text.at(22), "");
}

TEST(ReadingCardText, ANameLongerThanARowWrapsAsOnTheScreen) {
  const std::string name(100, 'A');
  const ReadingCard card = runReading(name, kTypicalDate);
  const std::vector<std::string> text = lines(readingText(card));
  // Line 2 of the summary holds 52 characters before the name, so a name
  // longer than the 28 places left starts on the next row and runs on. The
  // two rows more move the text up once the question comes: the title row has
  // left the screen.
  EXPECT_EQ(text.at(0), "  ДАТА РОЖДЕНИЯ   1  5 . 0  7   1  9  8  5     ИМЯ:");
  EXPECT_EQ(text.at(1), std::string(80, 'A'));
  EXPECT_EQ(text.at(2), std::string(20, 'A'));
}

TEST(ReadingCardJson, HoldsEveryValueOfTheCalculation) {
  const std::string json = readingJson(runReading(R"(Anna "A\B")", kTypicalDate).state);
  // key, the value as JSON writes it
  const struct {
    std::string_view key;
    std::string_view value;
  } cases[] = {
      {"name", R"("Anna \"A\\B\"")"},
      {"dayDigit1", "1"},
      {"yearDigit4", "5"},
      {"firstWorking", "36"},
      {"firstTens", "3"},
      {"firstUnits", "6"},
      {"secondWorking", "9"},
      {"thirdWorking", "34"},
      {"fourthWorking", "7"},
      {"fourthUnits", "0"},
      {"birthNumber", "9"},
      {"energyCount", "[2, 0, 2, 1, 2, 1, 2, 1, 2]"},
      {"incarnationNumber", "13"},
      {"dayMonthNumber", "1507"},
      {"yearNumber", "1985"},
      {"lifeProduct", "2991395"},
      {"lifeDigit", "[5, 9, 3, 1, 9, 9, 2]"},
      {"decadeLevel", "[150, 270, 90, 30, 270, 270, 60, 150, 270, 90]"},
      {"willSum", "5"},
      {"soulSum", "3"},
      {"mindSum", "5"},
      {"willPercent", "38"},
      {"soulPercent", "23"},
      {"mindPercent", "38"},
  };
  for (const auto& row : cases) {
    const std::string line = "\n  \"" + std::string(row.key) + "\": " + std::string(row.value);
    const std::size_t at = json.find(line);
    ASSERT_NE(at, std::string::npos) << row.key << " in\n" << json;
    EXPECT_TRUE(json.substr(at + line.size()).starts_with(",\n") || json.substr(at + line.size()) == "\n}\n")
        << row.key << " in\n"
        << json;
  }
}

TEST(ReadingCardJson, AProductBeyondSinglePrecisionIsTheValueHeld) {
  const std::string json = readingJson(runReading("Anna", {3, 1, 1, 1, 5, 5, 5, 5}).state);
  EXPECT_NE(json.find("\"lifeProduct\": 17281604,"), std::string::npos) << json;
}

TEST(ReadingCardPictures, EachFileIsItsScreenAsDrawnAndReplacesAnEarlierOneWhole) {
  const ReadingCard card = runReading("Anna", kTypicalDate);
  const std::filesystem::path directory = scratchPath("pictures") / "new";
  std::filesystem::remove_all(directory.parent_path());
  writeCardPictures(runReading("Olga", kThreeSixes), directory.string());
  writeCardPictures(card, directory.string());
  std::set<std::string> expectedFiles;
  for (const CardPicture& picture : cardPictures()) {
    expectedFiles.emplace(picture.fileName);
    EXPECT_EQ(testing::firstDifference(testing::readPng((directory / picture.fileName).string()),
                                       testing::asRgba(screenImage(picture.draw(card)))),
              "")
        << picture.fileName;
  }
  // No temporary file is left beside the pictures.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) files.insert(entry.path().filename());
  EXPECT_EQ(files, expectedFiles);
  std::filesystem::remove_all(directory.parent_path());
}

TEST(ReadingCardPictures, ADirectoryThatCannotBeMadeIsNamed) {
  const std::filesystem::path file = scratchPath("file");
  createEmptyFile(file);
  const std::string directory = (file / "pictures").string();
  try {
    writeCardPictures(runReading("Anna", kTypicalDate), directory);
    ADD_FAILURE() << "wrote into " << directory;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot make the directory " + directory + ": "), std::string::npos)
        << error.what();
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace numerology
