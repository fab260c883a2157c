/*
 * Calculates the reading of every whole-digit date and checks each result against values worked
 * out again here in integers or taken from a table. For each date a fresh state is filled,
 * calculated and passed to four checkers in turn. A checker returns null when all its rules hold,
 * otherwise the text of the first broken one. Their order matters, since the percentage check
 * divides by a total that the check before it has shown to be at least 3. Each day of the month
 * fills its own report, and the expectations run once all threads have ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "numerology/calculations.h"
#include "numerology/readings/whole_digit_dates.h"
#include "tests/numerology/reading.h"

namespace numerology {
namespace {

// The birth number of every first working number a whole-digit date can give,
// indexed by that number (2-56).
constexpr std::array<int, 57> kBirthNumberOfFirstWorking = {0,  0,                                 // not reachable
                                                            2,  3, 4, 5,  6,  7,  8,  9,  10, 11,  // 2-11
                                                            3,  4, 5, 6,  7,  8,  9,  10, 2,  3,   // 12-21
                                                            22, 5, 6, 7,  8,  9,  10, 11, 3,  4,   // 22-31
                                                            5,  6, 7, 8,  9,  10, 11, 3,  4,  5,   // 32-41
                                                            6,  7, 8, 9,  10, 11, 3,  4,  5,  6,   // 42-51
                                                            7,  8, 9, 10, 11};                     // 52-56

// The exact product (0 or more) as a float would hold it: nearest, ties to
// even. Worked out in integers so that the check does not lean on the
// arithmetic it checks.
std::int64_t roundedToFloat(std::int64_t exact) {
  constexpr int kSignificandBits = 24;
  const int bits = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(exact)));
  // Products below 2^24 drop nothing and are exact. The largest product here, 3112 x 9999 =
  // 31,116,888, has 25 bits, so at most one bit is dropped.
  const int dropped = std::max(0, bits - kSignificandBits);
  if (dropped == 0) {
    return exact;
  }
  const std::int64_t step = std::int64_t{1} << dropped;
  std::int64_t kept = exact >> dropped;
  const std::int64_t rest = exact & (step - 1);
  // With one bit dropped, a rest of 1 is always a tie, so the parity of kept decides. 17,281,605
  // gives kept 8,640,802, which is even and stays, so the result is 17,281,604; 17,281,607 gives
  // the odd 8,640,803 and goes up to 17,281,608.
  if (rest > step / 2 || (rest == step / 2 && kept % 2 == 1)) {
    ++kept;
  }
  return kept << dropped;
}

bool isWholeIn(float value, float low, float high) {
  // The range is tested first, so that a NaN or a value too large for an int never reaches the
  // cast.
  return value >= low && value <= high && value == static_cast<float>(static_cast<int>(value));
}

// A working number of 10 or more is split into a tens digit and a units digit
// that make it up again; a smaller one sits whole in the tens slot.
bool slotsHold(float number, float tens, float units) {
  // 7 is held as 7 and 0, while 36 is held as 3 and 6. Negative numbers take this branch too, and
  // a number that was not formed, being 0, must leave both slots at 0.
  if (number < 10) {
    return tens == number && units == 0;
  }
  return isWholeIn(tens, 1, 9) && isWholeIn(units, 0, 9) && 10 * tens + units == number;
}

const char* workingNumbersViolation(const ProgramState& state, int digitSum) {
  const WorkingNumbers& w = state.working;
  // The extremes are 01.01.0000 with 2 and 29.09.9999 with 2 + 9 + 9 + 36 = 56. This range also
  // keeps the table lookup below within its 57 entries.
  if (w.firstWorking != static_cast<float>(digitSum) || digitSum < 2 || digitSum > 56) {
    return "firstWorking is not the digit sum in 2-56";
  }
  const bool secondFormed = w.firstWorking >= 10;
  if (secondFormed ? !isWholeIn(w.secondWorking, 1, 13) : w.secondWorking != 0) {
    return "secondWorking outside 1-13, or formed below 10";
  }
  if (!isWholeIn(w.thirdWorking, -8, 53)) {
    return "thirdWorking outside -8-53";
  }
  const bool fourthFormed = w.thirdWorking >= 10;
  if (fourthFormed ? !isWholeIn(w.fourthWorking, 1, 13) : w.fourthWorking != 0) {
    return "fourthWorking outside 1-13, or formed below 10";
  }
  if (!slotsHold(w.firstWorking, w.firstTens, w.firstUnits) ||
      !slotsHold(w.secondWorking, w.secondTens, w.secondUnits) ||
      !slotsHold(w.thirdWorking, w.thirdTens, w.thirdUnits) ||
      (fourthFormed ? !slotsHold(w.fourthWorking, w.fourthTens, w.fourthUnits)
                    : w.fourthTens != 0 || w.fourthUnits != 0)) {
    return "slots do not make up their working number";
  }
  const auto sumIndex = static_cast<std::size_t>(digitSum);
  // For 15.07.1985 the digit sum is 36, and the table gives 9.
  if (state.birthNumber != static_cast<float>(kBirthNumberOfFirstWorking[sumIndex])) {
    return "birthNumber differs from the mapping of firstWorking";
  }
  return nullptr;
}

const char* energyCodeViolation(const ProgramState& state) {
  std::array<float, 10> codeDigitsEqualTo{};
  for (const float code : codeDigitsOf(state)) {
    // Zeros, negative slots and values above 9 are not counted, so entry 0 stays 0 and the cast to
    // an index is always in range.
    if (isWholeIn(code, 1, 9)) {
      codeDigitsEqualTo[static_cast<std::size_t>(code)] += 1;
    }
  }
  float countTotal = 0;
  for (std::size_t digit = 1; digit <= 9; ++digit) {
    const float count = state.energy.energyCount[digit];
    if (count != codeDigitsEqualTo[digit] || count > 10) {
      return "energyCount differs from the code digits, or exceeds 10";
    }
    countTotal += count;
  }
  // There are 16 code digits and each is counted at most once, so the total cannot pass 16.
  if (state.incarnationNumber != countTotal || !isWholeIn(state.incarnationNumber, 3, 16)) {
    return "incarnationNumber is not the count total in 3-16";
  }
  return nullptr;
}

// The share of part in whole as a percentage, cut down to a whole number.
int wholePercent(int part, int whole) { return 100 * part / whole; }

const char* balanceViolation(const ProgramState& state) {
  const Balance& b = state.balance;
  const auto count = [&](std::size_t digit) { return state.energy.energyCount[digit]; };
  if (b.willSum != count(1) + count(4) + count(7) || b.soulSum != count(2) + count(5) + count(8) ||
      b.mindSum != count(3) + count(6) + count(9) || b.willSum + b.soulSum + b.mindSum != state.incarnationNumber) {
    return "group sums do not add up";
  }
  const int incarnation = static_cast<int>(state.incarnationNumber);
  for (const auto& [sum, percent] : {std::pair{b.willSum, b.willPercent}, std::pair{b.soulSum, b.soulPercent},
                                     std::pair{b.mindSum, b.mindPercent}}) {
    // The share is multiplied by 100 before the integer division: 5 of 16 gives 500 / 16 = 31,
    // where dividing first would give 0.
    if (percent != static_cast<float>(wholePercent(static_cast<int>(sum), incarnation))) {
      return "a percentage is not the exact share cut down";
    }
  }
  const float total = b.willPercent + b.soulPercent + b.mindPercent;
  // Each cut loses less than 1, so three of them lose less than 3 in all. Sums of 3, 3 and 1 out
  // of 7 give 42 + 42 + 14 = 98.
  if (total < 98 || total > 100) {
    return "percentages do not total 98-100";
  }
  return nullptr;
}

const char* lifeCodeViolation(const ProgramState& state, int dayMonth, int year) {
  const LifeCode& life = state.life;
  if (life.dayMonthNumber != static_cast<float>(dayMonth) || life.yearNumber != static_cast<float>(year)) {
    return "dayMonthNumber or yearNumber is wrong";
  }
  std::int64_t held = roundedToFloat(std::int64_t{dayMonth} * year);
  if (life.lifeProduct != static_cast<float>(held)) {
    return "lifeProduct is not the correctly rounded product";
  }
  // Digits are taken from the units up, and from the rounded product: 31.11.5555 must give 4
  // first, not the 5 of the exact 17,281,605. An eighth digit is never looked at.
  for (std::size_t decade = 1; decade <= 7; ++decade, held /= 10) {
    const float digit = life.lifeDigit[decade];
    if (digit != static_cast<float>(held % 10) || !isWholeIn(digit, 0, 9)) {
      return "a life digit is not the decimal digit of the held product";
    }
  }
  for (std::size_t decade = 1; decade <= 10; ++decade) {
    // Decades 8 to 10 use life digits 1 to 3 again.
    const std::size_t digit = decade <= 7 ? decade : decade - 7;
    if (state.decadeLevel[decade] != 30 * life.lifeDigit[digit]) {
      return "a decade level is not 30 times its life digit";
    }
  }
  return nullptr;
}

int digitSumOf(int number) {
  int sum = 0;
  for (; number > 0; number /= 10) {
    sum += number % 10;
  }
  return sum;
}

const char* firstViolation(const ProgramState& state, const WholeDigitDate& date) {
  // The sum comes from the integer date, not from the digits stored in the state, so it is
  // independent of what the calculation was given.
  const int digitSum = digitSumOf(date.day) + digitSumOf(date.month) + digitSumOf(date.year);
  const char* violation = workingNumbersViolation(state, digitSum);
  if (violation == nullptr) {
    violation = energyCodeViolation(state);
  }
  if (violation == nullptr) {
    violation = balanceViolation(state);
  }
  if (violation == nullptr) {
    violation = lifeCodeViolation(state, 100 * date.day + date.month, date.year);
  }
  return violation;
}

std::string dateText(const WholeDigitDate& date) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d.%02d.%04d", date.day, date.month, date.year);
  // The text is copied into the returned string before the local buffer goes away.
  return text.data();
}

struct DayReport {
  int dates = 0;
  int violations = 0;
  std::string firstViolations;
};

DayReport checkDay(int day) {
  constexpr int kReportedPerDay = 3;
  DayReport report;
  forEachWholeDigitDateOfDay(day, [&](const WholeDigitDate& date) {
    ++report.dates;
    ProgramState state;
    state.birth = date.birth;
    calculateReading(state);
    const char* violation = firstViolation(state, date);
    // The count goes up for every failing date, but only the first three per day add their text,
    // which keeps the failure message short.
    if (violation != nullptr && ++report.violations <= kReportedPerDay) {
      report.firstViolations += dateText(date) + ": " + violation + "\n";
    }
  });
  return report;
}

TEST(WholeDigitDates, EveryDateKeepsTheInvariants) {
  // The dates are independent of each other, so each day of the month is
  // checked on a thread of its own.
  std::array<DayReport, 31> reports;
  {
    // The workers join when this inner scope closes, so the reports are complete before they are
    // read below.
    std::vector<std::jthread> workers;
    for (int day = 1; day <= 31; ++day) {
      // The day is captured by value because the loop goes on changing it. Each thread writes only
      // its own element, day 1 at index 0, so no lock is needed.
      workers.emplace_back([&reports, day] { reports[static_cast<std::size_t>(day - 1)] = checkDay(day); });
    }
  }
  int dates = 0;
  for (const DayReport& report : reports) {
    dates += report.dates;
    EXPECT_EQ(report.violations, 0) << report.firstViolations;
  }
  // 31 x 12 x 10,000 dates, with days such as 31.02 included. Without this count, a loop that
  // skipped dates would still pass.
  EXPECT_EQ(dates, 3'720'000);
}

}  // namespace
}  // namespace numerology
