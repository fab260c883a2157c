#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/headless/headless_backend.h"
#include "phases/entry_rules.h"
#include "phases/phases.h"
#include "tests/support/screen_reader.h"

namespace numerology {
namespace {

constexpr std::size_t kDayAndMonthDigits = 4;

// Runs the program's entry on the first digits of the date and tells whether
// it refused the last of them: a refused digit brings its message and the same
// prompt again below it, where a taken one clears the screen for the next
// prompt; a day of 00 ends the entry under its message.
std::optional<std::string> entryRefusesLastDigit(const DateDigits& date, std::size_t digits) {
  MusicPlayer player;
  HeadlessBackend backend;
  backend.typeLine("Anna");
  for (std::size_t at = 0; at < digits; ++at) backend.typeLine(std::to_string(date[at]));
  Console console(backend, player);
  Program program(console);
  try {
    dataEntry(program);
  } catch (const KeysExhausted&) {
  }
  if (console.cursorRow() == 1) return std::nullopt;
  return testing::readRow(console.screen(), console.cursorRow() - 1);
}

// What the entry shows at the first digit it refuses, as read from the screen.
std::optional<std::string> programsRefusal(const DateDigits& date) {
  for (std::size_t digits = 1; digits <= kDayAndMonthDigits; ++digits) {
    if (auto message = entryRefusesLastDigit(date, digits)) return message;
  }
  return std::nullopt;
}

std::string written(const DateDigits& date) {
  std::string text;
  for (const int digit : date) text += std::to_string(digit);
  return text;
}

void expectSameRefusalAsTheEntry(const DateDigits& date) {
  const std::optional<std::string_view> ours = entryRefusal(date);
  const std::optional<std::string> programs = programsRefusal(date);
  ASSERT_EQ(ours.has_value(), programs.has_value()) << written(date);
  if (ours) {
    EXPECT_EQ(testing::asDrawn(*ours), *programs) << written(date);
  }
}

// Every pair of day digits 0-9 with a month the entry takes, and every pair of
// month digits with a day it takes: the card refuses what the entry refuses,
// with the message it shows.
TEST(EntryRefusal, AgreesWithTheProgramsEntryForEveryDayAndMonth) {
  for (int first = 0; first <= 9; ++first) {
    for (int second = 0; second <= 9; ++second) {
      expectSameRefusalAsTheEntry({first, second, 0, 7, 1, 9, 8, 5});
      expectSameRefusalAsTheEntry({1, 5, first, second, 1, 9, 8, 5});
    }
  }
}

}  // namespace
}  // namespace numerology
