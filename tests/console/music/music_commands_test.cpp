#include "console/music/music_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/console/music/three_sixes_phrase.h"

namespace numerology {
namespace {

std::vector<MusicEntry> readAll(std::string_view commands, MusicSettings& settings) {
  std::vector<MusicEntry> entries;
  MusicCommandReader reader(commands, settings);
  while (const auto entry = reader.next()) entries.push_back(*entry);
  return entries;
}

std::vector<MusicEntry> readAll(std::string_view commands) {
  MusicSettings settings;
  return readAll(commands, settings);
}

// The entry lasts numerator / denominator seconds, exactly.
bool lastsExactly(const MusicEntry& entry, std::int64_t numerator, std::int64_t denominator) {
  return 240 * denominator == numerator * entry.tempo * entry.division;
}

TEST(MusicCommands, ThreeSixesPhraseGivesItsThirteenEntries) {
  const std::vector<MusicEntry> entries = readAll(test::kThreeSixesPhrase);
  ASSERT_EQ(entries.size(), test::kThreeSixesEntries.size());
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const test::PhraseEntry& expected = test::kThreeSixesEntries[index];
    EXPECT_NEAR(entries[index].frequency, expected.frequency, 0.005) << "entry " << index + 1;
    EXPECT_TRUE(lastsExactly(entries[index], expected.eighteenths, 18)) << "entry " << index + 1;
  }
}

struct ExpectedEntry {
  double frequency;  // Hz, 0 for a rest
  std::int64_t secondsNumerator;
  std::int64_t secondsDenominator;
};

// Middle C is C of octave 2; C of the default octave 4 is two octaves higher.
constexpr double kC4 = 1046.502;
constexpr ExpectedEntry kDefaultC{kC4, 1, 2};

struct ReadingCase {
  const char* commands;
  std::vector<ExpectedEntry> entries;
};

// commands, the entries they give (frequency, length in seconds)
const ReadingCase kReadingCases[] = {
    // Defaults T120 O4 L4, letters of either case, blanks anywhere.
    {"", {}},
    {"C", {kDefaultC}},
    {"c", {kDefaultC}},
    {"a", {{1760.0, 1, 2}}},
    {"t60 o2 l1 a", {{440.0, 4, 1}}},
    {"O2 A2 P8", {{440.0, 1, 1}, {0, 1, 4}}},
    {"o2 e-", {{311.127, 1, 2}}},
    {"G 8", {{1567.982, 1, 4}}},
    {"T1 80 C", {{kC4, 1, 3}}},
    // Numbers out of range or missing: the command does nothing.
    {"T0 C", {kDefaultC}},
    {"T31 C", {kDefaultC}},
    {"T32 C", {{kC4, 15, 8}}},
    {"T255 L64 C", {{kC4, 1, 68}}},
    {"T256 C", {kDefaultC}},
    {"T99999999999999999999999 C", {kDefaultC}},
    {"T C", {kDefaultC}},
    {"O0 A", {{110.0, 1, 2}}},
    {"O6 A", {{7040.0, 1, 2}}},
    {"O7 A", {{1760.0, 1, 2}}},
    {"O-1 A", {{1760.0, 1, 2}}},
    {"L0 C", {kDefaultC}},
    {"L65 C", {kDefaultC}},
    {"L64 C", {{kC4, 1, 32}}},
    {"P P0 P65", {}},
    {"P64", {{0, 1, 32}}},
    {"C0 C65 C", {kDefaultC}},
    // Sharps mirror the flat; a second sign is skipped.
    {"C+", {{1108.731, 1, 2}}},
    {"C#", {{1108.731, 1, 2}}},
    {"C-", {{987.767, 1, 2}}},
    {"C--", {{987.767, 1, 2}}},
    {"B+", {{2093.005, 1, 2}}},
    {"O0 C-", {{61.735, 1, 2}}},
    // Everything else is skipped: dots, other letters, signs, stray digits,
    // bytes of non-Latin letters. The mode letters take their second letter
    // with them, so "ML8" sets no length.
    {"C8.", {{kC4, 1, 4}}},
    {"N12 X5 H <> =; C", {kDefaultC}},
    {"ML8 C", {kDefaultC}},
    {"MS MN C", {kDefaultC}},
    {"\xD0\x96 C \xFF", {kDefaultC}},
    {"-C", {kDefaultC}},
};

TEST(MusicCommands, ReadsTheTableAndDefinesEverythingElse) {
  for (const ReadingCase& row : kReadingCases) {
    const std::vector<MusicEntry> entries = readAll(row.commands);
    ASSERT_EQ(entries.size(), row.entries.size()) << "\"" << row.commands << "\"";
    for (std::size_t index = 0; index < entries.size(); ++index) {
      const ExpectedEntry& expected = row.entries[index];
      EXPECT_NEAR(entries[index].frequency, expected.frequency, 0.001) << "\"" << row.commands << "\" entry " << index;
      EXPECT_TRUE(lastsExactly(entries[index], expected.secondsNumerator, expected.secondsDenominator))
          << "\"" << row.commands << "\" entry " << index << " lasts 240/(" << entries[index].tempo << "*"
          << entries[index].division << ") s";
    }
  }
}

struct ModeCase {
  const char* commands;
  MusicMode mode;
};

// commands, the mode after them
const ModeCase kModeCases[] = {
    {"", MusicMode::Foreground},    {"mb", MusicMode::Background},    {"MB", MusicMode::Background},
    {"m b", MusicMode::Background}, {"mB Mf", MusicMode::Foreground}, {"mb ML MS MN", MusicMode::Background},
    {"M", MusicMode::Foreground},   {"MX B", MusicMode::Foreground},
};

TEST(MusicCommands, ModeLetters) {
  for (const ModeCase& row : kModeCases) {
    MusicSettings settings;
    readAll(row.commands, settings);
    EXPECT_EQ(settings.mode, row.mode) << "\"" << row.commands << "\"";
  }
}

TEST(MusicCommands, SettingsCarryOverFromOneTextToTheNext) {
  MusicSettings settings;
  EXPECT_TRUE(readAll("T60 O2 L2 mb", settings).empty());
  const std::vector<MusicEntry> entries = readAll("A", settings);
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_NEAR(entries[0].frequency, 440.0, 0.001);
  EXPECT_TRUE(lastsExactly(entries[0], 2, 1));
  EXPECT_EQ(settings.mode, MusicMode::Background);
}

std::string threeTimes(const std::string& text) {
  std::string result;
  for (int copy = 0; copy < 3; ++copy) result += text;
  return result;
}

// Every text of up to three characters drawn from the command letters, signs
// and digits that matter, and each of them repeated, ends after at most one
// entry per character, with every entry inside the ranges.
TEST(MusicCommands, AnyTextEndsWithEntriesInRange) {
  const std::string alphabet = "TOLPMBFNSCEGtb-+#. 0169\xD0";
  std::vector<std::string> texts{""};
  for (int length = 0; length < 3; ++length) {
    const std::size_t shorter = texts.size();
    for (std::size_t index = 0; index < shorter; ++index) {
      if (texts[index].size() != static_cast<std::size_t>(length)) continue;
      for (const char character : alphabet) texts.push_back(texts[index] + character);
    }
  }
  for (const std::string& text : texts) {
    for (const std::string& commands : {text, threeTimes(text)}) {
      MusicSettings settings;
      MusicCommandReader reader(commands, settings);
      std::size_t count = 0;
      while (const auto entry = reader.next()) {
        ++count;
        ASSERT_LE(count, commands.size()) << "\"" << commands << "\"";
        EXPECT_TRUE(entry->frequency == 0 || (entry->frequency > 61 && entry->frequency < 8400))
            << "\"" << commands << "\"";
        EXPECT_TRUE(entry->tempo >= kSlowestTempo && entry->tempo <= kFastestTempo) << "\"" << commands << "\"";
        EXPECT_TRUE(entry->division >= kLongestDivision && entry->division <= kShortestDivision)
            << "\"" << commands << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace numerology
