#include "console/music/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace numerology {

namespace {

// A raised-cosine ramp over the fade, counting from the edge: never zero, so a
// note is heard from its first sample to its last.
double fadeGain(std::int64_t samplesFromEdge) {
  if (samplesFromEdge >= kToneFadeSamples) return 1.0;
  const double along = static_cast<double>(samplesFromEdge + 1) / static_cast<double>(kToneFadeSamples + 1);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * along);
}

// The square wave is high for the first half of each period, so it starts at
// its onset and never passes through zero.
double squareWave(double cyclesSinceOnset) {
  return cyclesSinceOnset - std::floor(cyclesSinceOnset) < 0.5 ? 1.0 : -1.0;
}

}  // namespace

void addTone(const Tone& tone, std::int64_t offset, std::span<float> out, int sampleRate) {
  const double cyclesPerSample = tone.frequency / sampleRate;
  const std::int64_t stop = std::min(tone.length, offset + static_cast<std::int64_t>(out.size()));
  for (std::int64_t at = std::max<std::int64_t>(offset, 0); at < stop; ++at) {
    const double gain = std::min(fadeGain(at), fadeGain(tone.length - 1 - at));
    const double sample = kToneLevel * gain * squareWave(static_cast<double>(at) * cyclesPerSample);
    out[static_cast<std::size_t>(at - offset)] += static_cast<float>(sample);
  }
}

}  // namespace numerology
