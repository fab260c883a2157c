/*
 * Tests a whole date against the rules that the typed entry applies digit by digit, and gives the
 * message of the first refusal.
 */
#include "phases/entry_rules.h"

namespace numerology {

namespace {

// The values index DateDigits, so their order must stay that of the entry's questions.
enum Digit { Day1, Day2, Month1, Month2, Year1, Year2, Year3, Year4 };

std::optional<std::string_view> refusal(const DigitRule& rule, float digit) {
  if (rule.refuses(digit)) return rule.message;
  return std::nullopt;
}

std::optional<std::string_view> refusal(const PairRule& rule, float firstDigit, float secondDigit) {
  if (rule.refuses(firstDigit, secondDigit)) return rule.message;
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> entryRefusal(const DateDigits& date) {
  const auto digit = [&date](Digit at) { return static_cast<float>(date[at]); };
  // All tests run, but the array's order decides which message wins: for day 00 and month 13 the
  // zero-day message comes back, as it stands before the month's.
  const std::optional<std::string_view> refusals[] = {
      refusal(kFirstDayDigit, digit(Day1)),
      refusal(kSecondDayDigit, digit(Day1), digit(Day2)),
      refusal(kZeroDay, digit(Day1), digit(Day2)),
      refusal(kFirstMonthDigit, digit(Month1)),
      refusal(kSecondMonthDigit, digit(Month1), digit(Month2)),
      refusal(kZeroMonth, digit(Month1), digit(Month2)),
      refusal(kYearDigit, digit(Year1)),
      refusal(kYearDigit, digit(Year2)),
      refusal(kYearDigit, digit(Year3)),
      refusal(kYearDigit, digit(Year4)),
  };
  for (const auto& message : refusals) {
    if (message) return message;
  }
  return std::nullopt;
}

}  // namespace numerology
