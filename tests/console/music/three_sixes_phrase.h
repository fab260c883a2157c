#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numerology::test {

inline constexpr std::string_view kThreeSixesPhrase = "T180 O2 P2 P8 L8 GGG L2 E- P24 P6 L8 FFF D2 D";

// One entry of the phrase as it must play.
struct PhraseEntry {
  double frequency;  // Hz, 0 for a rest
  int eighteenths;   // length in eighteenths of a second
};

// frequency, length: rest 2/3 s, rest 1/6 s, G G G 1/6 s each, E flat 2/3 s,
// rest 1/18 s, rest 2/9 s, F F F 1/6 s each, D 2/3 s, D 1/6 s; 65/18 s in all.
inline constexpr std::array<PhraseEntry, 13> kThreeSixesEntries{{
    {0, 12},
    {0, 3},
    {392.00, 3},
    {392.00, 3},
    {392.00, 3},
    {311.13, 12},
    {0, 1},
    {0, 4},
    {349.23, 3},
    {349.23, 3},
    {349.23, 3},
    {293.66, 12},
    {293.66, 3},
}};

inline constexpr int kThreeSixesEighteenths = 65;

// The sample nearest to numerator / denominator seconds, halves rounded up.
constexpr std::int64_t samplesAt(std::int64_t numerator, std::int64_t denominator) {
  return (numerator * 2 * 48000 + denominator) / (2 * denominator);
}

// Where each entry of the phrase starts and where its note stops sounding, in
// samples from the phrase's onset, from the exact running total of lengths.
struct PhraseTiming {
  std::int64_t start;
  std::int64_t soundEnd;
  std::int64_t end;
};

// The phrase's length before its entry at index (0 to 12), in eighteenths of a second.
constexpr int eighteenthsBefore(std::size_t index) {
  int elapsed = 0;
  for (std::size_t before = 0; before < index; ++before) elapsed += kThreeSixesEntries[before].eighteenths;
  return elapsed;
}

constexpr std::array<PhraseTiming, 13> threeSixesTimings() {
  std::array<PhraseTiming, 13> timings{};
  for (std::size_t index = 0; index < timings.size(); ++index) {
    const int elapsed = eighteenthsBefore(index);
    const int length = kThreeSixesEntries[index].eighteenths;
    // A note sounds for 7/8 of its length: 8 * 18 = 144ths of a second.
    timings[index] = {samplesAt(elapsed, 18), samplesAt(8 * elapsed + 7 * length, 144),
                      samplesAt(elapsed + length, 18)};
  }
  return timings;
}

}  // namespace numerology::test
