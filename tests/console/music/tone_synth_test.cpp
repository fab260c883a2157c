/*
 * Checks the synthesized sound sample by sample, both through a whole MusicPlayer and by calling
 * addTone directly. A fixed phrase is rendered into memory in buffers of a chosen size, then cut
 * at the start, sound-end and end positions worked out in three_sixes_phrase.h, so that pitch,
 * note length and silence are judged against figures computed apart from the player. Those
 * positions assume 48000 samples a second, so they fit only while kRate has that value. The
 * remaining tests take the magnitude of the wave to judge the fades, the steady level and what a
 * reset leaves behind.
 */
#include "console/music/tone_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "console/music/music_player.h"
#include "tests/console/music/three_sixes_phrase.h"

namespace numerology {
namespace {

constexpr int kRate = MusicPlayer::kSampleRate;

// The phrase as the sound device would get it, in buffers of the given size.
std::vector<float> renderPhrase(std::size_t bufferSize) {
  // A new player for each call, so that renders with different buffer sizes start from the same
  // state and can be compared.
  MusicPlayer player;
  player.play("mb " + std::string(test::kThreeSixesPhrase), [] { ADD_FAILURE() << "queue full"; });
  std::vector<float> samples(static_cast<std::size_t>(test::samplesAt(test::kThreeSixesEighteenths, 18)));
  // The last buffer is cut to what remains, so exactly 173333 samples (65/18 s) are requested. A
  // bufferSize of 0 would never end the loop.
  for (std::size_t at = 0; at < samples.size(); at += bufferSize) {
    player.render(std::span(samples).subspan(at, std::min(bufferSize, samples.size() - at)));
  }
  EXPECT_TRUE(player.idle());
  return samples;
}

// The frequency of a stretch of square wave, from its first and last sign changes.
double zeroCrossingFrequency(std::span<const float> samples) {
  std::vector<std::size_t> crossings;
  for (std::size_t at = 1; at < samples.size(); ++at) {
    if ((samples[at - 1] < 0) != (samples[at] < 0)) crossings.push_back(at);
  }
  if (crossings.size() < 2) return 0;
  // The stretch between n sign changes holds n - 1 half periods, which leaves out the partial
  // waves at both ends. For example, 101 changes spread over 6000 samples at 48000 a second are 50
  // periods in 0.125 s: 400 Hz.
  const auto halfPeriods = static_cast<double>(crossings.size() - 1);
  return halfPeriods / 2 / (static_cast<double>(crossings.back() - crossings.front()) / kRate);
}

TEST(ToneSynth, PhraseSoundsAtItsPitchesForSevenEighthsOfEachNoteAndRestsAreSilent) {
  // With buffers of 997 samples, notes begin and end in the middle of a buffer rather than at its
  // edges.
  const std::vector<float> samples = renderPhrase(997);
  const auto timings = test::threeSixesTimings();
  for (std::size_t index = 0; index < timings.size(); ++index) {
    const test::PhraseTiming& timing = timings[index];
    // The E flat, for example, starts after 24 eighteenths at sample 64000, stops sounding at
    // 92000 and ends at 96000: 28000 samples of sound, then 4000 of silence.
    const std::span<const float> entry = std::span(samples).subspan(
        static_cast<std::size_t>(timing.start), static_cast<std::size_t>(timing.end - timing.start));
    const double frequency = test::kThreeSixesEntries[index].frequency;
    if (frequency == 0) {
      EXPECT_TRUE(std::all_of(entry.begin(), entry.end(), [](float sample) { return sample == 0; }))
          << "rest " << index + 1;
      continue;
    }
    const auto sounding = static_cast<std::size_t>(timing.soundEnd - timing.start);
    // Finds the first zero in the whole entry, so the fades may not contain a sample of exactly 0,
    // not even the first one.
    const auto firstSilent = std::find(entry.begin(), entry.end(), 0.0F) - entry.begin();
    EXPECT_EQ(firstSilent, static_cast<std::ptrdiff_t>(sounding)) << "note " << index + 1;
    EXPECT_TRUE(std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(sounding), entry.end(),
                            [](float sample) { return sample == 0; }))
        << "note " << index + 1;
    EXPECT_NEAR(zeroCrossingFrequency(entry.first(sounding)), frequency, frequency * 0.005) << "note " << index + 1;
  }
}

TEST(ToneSynth, BufferSizeDoesNotChangeTheSound) {
  // One sample a call is the strictest reference; the largest size, 1048576, takes the whole
  // phrase in one call. The samples must be equal exactly, not nearly.
  const std::vector<float> reference = renderPhrase(1);
  for (const std::size_t bufferSize : {std::size_t{97}, std::size_t{1024}, std::size_t{1} << 20}) {
    EXPECT_EQ(renderPhrase(bufferSize), reference) << "buffers of " << bufferSize;
  }
}

// The envelope of a square wave is its magnitude, sample by sample.
std::vector<float> magnitudes(std::span<const float> samples) {
  std::vector<float> result(samples.size());
  std::transform(samples.begin(), samples.end(), result.begin(), [](float sample) { return std::fabs(sample); });
  return result;
}

template <typename Order = std::less<>>
bool isSorted(std::span<const float> values, Order order = {}) {
  return std::is_sorted(values.begin(), values.end(), order);
}

bool allAre(std::span<const float> values, float wanted) {
  return std::all_of(values.begin(), values.end(), [wanted](float value) { return value == wanted; });
}

TEST(ToneSynth, NotesFadeInAndOutWithoutAClickAtAComfortableLevel) {
  const Tone tone{440.0, 4800};
  std::vector<float> samples(5000, 0.0F);
  addTone(tone, 0, samples, kRate);
  const std::vector<float> level = magnitudes(samples);
  const auto fade = static_cast<std::size_t>(kToneFadeSamples);
  const auto length = static_cast<std::size_t>(tone.length);

  EXPECT_LT(level[0], kToneLevel * 0.01F) << "first sample";
  EXPECT_LT(level[length - 1], kToneLevel * 0.01F) << "last sample";
  const std::span<const float> all(level);
  EXPECT_TRUE(isSorted(all.first(fade))) << "fade-in";
  EXPECT_TRUE(isSorted(all.subspan(length - fade, fade), std::greater{})) << "fade-out";
  // The subtraction is unsigned, so the fade must be no longer than half the tone, 2400 samples,
  // or the count wraps around.
  EXPECT_TRUE(allAre(all.subspan(fade, length - 2 * fade), kToneLevel)) << "steady level between the fades";
  EXPECT_TRUE(allAre(all.subspan(length), 0.0F)) << "silence after the note";
  EXPECT_LE(kToneLevel, 0.25F);
}

TEST(ToneSynth, ResetInTheMiddleOfANoteFadesItOutAtOnce) {
  MusicPlayer player;
  player.play("mb O2 A1", [] {});
  std::vector<float> before(10000);
  player.render(before);
  player.reset();
  std::vector<float> after(1000);
  player.render(after);

  const std::vector<float> level = magnitudes(after);
  // The sample after the reset must go on from near full level, so the 10000 samples before it
  // have to end inside the note's steady part.
  EXPECT_GT(level[0], kToneLevel * 0.9F) << "the note does not jump to silence";
  EXPECT_TRUE(isSorted(std::span<const float>(level), std::greater{})) << "it only fades";
  const auto fade = static_cast<std::size_t>(kToneFadeSamples);
  EXPECT_TRUE(allAre(std::span<const float>(level).subspan(fade), 0.0F)) << "silent once the fade is over";
}

}  // namespace
}  // namespace numerology
