#include "card/square_screen.h"

#include <string>
#include <vector>

#include "card/pythagoras_square.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/headless/headless_backend.h"
#include "console/screen/utf8.h"
#include "phases/date_items.h"

namespace numerology {

namespace {

// Square cells, 48 by 48 pixels while the counts have at most four digits.
constexpr SquareCellShape kPictureCells{6, 3};
constexpr std::string_view kIndent = "   ";
constexpr std::size_t kRuleLength = 75;

// The heading between asterisks, as the summary screen has its title.
std::string titleLine() {
  const std::string title = std::string(20, '*') + "  " + std::string(kSquareTitle) + "  ";
  return title + std::string(kRuleLength - decodeUtf8(title).size(), '*');
}

}  // namespace

Screen squareScreen(const ProgramState& state, const Screen& programScreen) {
  HeadlessBackend backend;
  MusicPlayer player;
  Console console(backend, player);
  for (int index = 0; index < kPaletteSize; ++index) console.setPaletteEntry(index, programScreen.paletteEntry(index));
  const PythagorasSquare square = pythagorasSquare(state.energy);

  console.setTextColor(kBlue);
  console.printLine(titleLine());
  showBirthData(console, state.birth);
  console.printLine(std::string(kRuleLength, '*'));
  console.newLine();
  for (const std::string& line : squareTable(square, kPictureCells)) console.printLine(std::string(kIndent) + line);
  console.setTextColor(kLightRed);
  // The name of 255 characters takes five rows, which puts the last line on
  // row 24, where a line end would move the heading off the screen.
  const std::vector<std::string> counts = squareLineCounts(square, CountsDashes::AfterTheCounts);
  console.printLine(counts[0]);
  console.printLine(counts[1]);
  console.printText(counts[2]);
  return console.screen();
}

}  // namespace numerology
