#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/music/audio_device.h"
#include "console/music/music_player.h"
#include "console/music/player_ahead.h"
#include "console/music/tone_synth.h"

namespace numerology {

// The page's sound: Web Audio plays the player's own samples. Browsers allow
// sound only after a gesture, so the page makes its audio context at the first
// key; until that runs, the page moves the player along its clock silently,
// as the desktop does without a sound device. With an AudioWorklet, the page
// renders everything queued, seconds ahead, from a copy of the player, so a
// busy page thread cannot be heard (PlayerAhead); the player itself follows
// the samples played, which stay its clock. Without one, the page renders
// from the player itself, a buffer at a time.
class WebAudioDevice : public AudioDevice {
 public:
  // The most samples the page asks for at once.
  static constexpr int kMaxFrames = 8192;

  WebAudioDevice();
  ~WebAudioDevice() override;

  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  // The page plays the player from now on; true, since a page that cannot
  // sound still keeps the player's clock.
  bool start(MusicPlayer& player) override;
  void stop() override;

  // --- the page's calls ---

  // The player's next samples (mono, -1..1), at most kMaxFrames of them,
  // moving its clock on by as many.
  std::span<const float> render(int frames);
  // Moves the player's clock on without sound.
  void advanceSilently(int frames);
  // Something sounds or waits in the player's queue, or a note cut short by
  // a reset is still fading out.
  bool playing() const;

  // Rendering ahead: the samples played reach the sample position. Returns
  // where the player's clock now stands, which may be further on (the page
  // moved it silently before the sound ran).
  std::int64_t playedTo(std::int64_t position);
  // As PlayerAhead's from() and pending().
  std::int64_t aheadFrom();
  bool aheadPending() const;
  // The next samples from aheadFrom() on, at most kMaxFrames of them, and
  // fewer where PlayerAhead has fewer to sound.
  std::span<const float> renderAhead(int frames);

  // Where render() and renderAhead() leave their samples.
  const float* samples() const { return samples_.data(); }

 private:
  std::span<float> buffer(int frames);

  MusicPlayer* player_ = nullptr;
  std::vector<float> samples_;
  // Where the clock stood after the last samples rendered with something in the queue.
  std::int64_t soundedUntil_ = -kToneFadeSamples;
  PlayerAhead ahead_;
};

}  // namespace numerology
