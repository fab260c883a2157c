#pragma once

namespace numerology {

// What the birth-date entry refuses, and what it says. The entry bounds each
// digit from above and tests the day and the month for 0, nothing more.

inline constexpr const char* kDayMessage = "   В месяце больше 31 дня не бывает";
inline constexpr const char* kMonthMessage = "   В году больше 12 месяцев не бывает";
inline constexpr const char* kYearMessage = "   Вводите год по одной цифре";
inline constexpr const char* kZeroDayMessage = "   Нулевой даты не бывает";
inline constexpr const char* kZeroMonthMessage = "   Нулевого месяца не бывает";

constexpr bool firstDayDigitRefused(float digit) { return digit > 3; }
constexpr bool secondDayDigitRefused(float firstDigit, float digit) { return firstDigit == 3 && digit > 1; }
constexpr bool firstMonthDigitRefused(float digit) { return digit > 1; }
constexpr bool secondMonthDigitRefused(float firstDigit, float digit) { return firstDigit == 1 && digit > 2; }
constexpr bool yearDigitRefused(float digit) { return digit > 9; }
// A day or a month of 00.
constexpr bool isZeroPair(float firstDigit, float secondDigit) { return firstDigit == 0 && secondDigit == 0; }

}  // namespace numerology
