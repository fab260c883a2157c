#pragma once

#include <cstdint>
#include <span>

namespace numerology {

// The sounding part of one note.
struct Tone {
  double frequency = 0;     // Hz
  std::int64_t length = 0;  // samples
};

// A square wave at a fifth of full scale is clearly heard without being harsh.
inline constexpr float kToneLevel = 0.2F;
// Each note fades in and out over 2 ms at 48 kHz, so that it starts and stops
// without a click; a note shorter than two fades never reaches full level.
inline constexpr std::int64_t kToneFadeSamples = 96;

// Adds the tone's samples, from `offset` samples after its onset on, to `out`.
// Samples at or past its length add nothing, so silence stays exact zeros.
void addTone(const Tone& tone, std::int64_t offset, std::span<float> out, int sampleRate);

}  // namespace numerology
