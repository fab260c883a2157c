#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/input/line_editor.h"
#include "phases/date_digits.h"

namespace numerology {

// What the data entry takes and refuses, and what it says. The card asks the
// same of its arguments, so that it takes exactly what a person could type.

// The name is typed as any line: printable ASCII, and no more characters than
// a line holds.
inline constexpr std::size_t kLongestName = LineEditor::kMaxLength;
constexpr bool isNameCharacter(char32_t character) { return LineEditor::isTypable(character); }

// The entry bounds each digit from above and tests the day and the month for
// 0, nothing more.

inline constexpr const char* kDayMessage = "   В месяце больше 31 дня не бывает";
inline constexpr const char* kMonthMessage = "   В году больше 12 месяцев не бывает";
inline constexpr const char* kYearMessage = "   Вводите год по одной цифре";
inline constexpr const char* kZeroDayMessage = "   Нулевой даты не бывает";
inline constexpr const char* kZeroMonthMessage = "   Нулевого месяца не бывает";

// A test of one digit, and the message shown when it refuses the digit.
struct DigitRule {
  bool (*refuses)(float digit);
  const char* message;
};

// A test of a second digit, or of a pair, given the first digit.
struct PairRule {
  bool (*refuses)(float firstDigit, float secondDigit);
  const char* message;
};

// A day or a month of 00.
constexpr bool isZeroPair(float firstDigit, float secondDigit) { return firstDigit == 0 && secondDigit == 0; }

inline constexpr DigitRule kFirstDayDigit{[](float digit) { return digit > 3; }, kDayMessage};
inline constexpr PairRule kSecondDayDigit{[](float first, float digit) { return first == 3 && digit > 1; },
                                          kDayMessage};
inline constexpr PairRule kZeroDay{isZeroPair, kZeroDayMessage};
inline constexpr DigitRule kFirstMonthDigit{[](float digit) { return digit > 1; }, kMonthMessage};
inline constexpr PairRule kSecondMonthDigit{[](float first, float digit) { return first == 1 && digit > 2; },
                                            kMonthMessage};
inline constexpr PairRule kZeroMonth{isZeroPair, kZeroMonthMessage};
inline constexpr DigitRule kYearDigit{[](float digit) { return digit > 9; }, kYearMessage};

// A first year digit above 1, a year from 2000 on, brings the notice that asks
// whether to go on.
constexpr bool bringsYearNotice(float firstYearDigit) { return firstYearDigit > 1; }

// The message that the entry shows, as it shows it, at the first of these
// digits that it refuses in the order it asks for them, or nothing when it
// takes them all.
std::optional<std::string_view> entryRefusal(const DateDigits& date);

}  // namespace numerology
