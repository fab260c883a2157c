#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "card/card_text.h"
#include "card/reading_card.h"

// web_readings: the readings of a few thousand birth dates, each as its date,
// a hash of every screen it keeps, and its text. Built natively and for the
// browser; the two outputs must be the same byte for byte, which shows that
// the browser build calculates, formats and draws as the native one does.

namespace numerology {
namespace {

// FNV-1a over the palette and the pixels.
std::uint64_t screenHash(const Screen& screen) {
  std::uint64_t hash = 14695981039346656037ULL;
  const auto add = [&hash](std::uint8_t byte) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  };
  for (int index = 0; index < kPaletteSize; ++index) add(static_cast<std::uint8_t>(screen.paletteEntry(index)));
  for (const std::uint8_t pixel : screen.pixels()) add(pixel);
  return hash;
}

void printReading(const DateDigits& date) {
  const ReadingCard card = runReading("Ivan", date);
  std::printf("%d%d.%d%d.%d%d%d%d", date[0], date[1], date[2], date[3], date[4], date[5], date[6], date[7]);
  for (const ShownScreen* shown : {&card.titleScreen, &card.summaryScreen, &card.lifeGraph, &card.finalReport}) {
    std::printf(" %016" PRIx64 " %d", screenHash(shown->screen), shown->cursorRow);
  }
  std::printf("\n%s", readingText(card).c_str());
}

// Every day 01-31 of every month of a few years, before and after 2000: the
// entry takes each of them, and some are no calendar's (31.02).
constexpr int kYears[] = {1900, 1938, 1966, 1986, 1999, 2024};

}  // namespace
}  // namespace numerology

int main() {
  try {
    for (const int year : numerology::kYears) {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
          numerology::printReading(
              {day / 10, day % 10, month / 10, month % 10, year / 1000, year / 100 % 10, year / 10 % 10, year % 10});
        }
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "web_readings: %s\n", error.what());
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
