#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/music/audio_device.h"
#include "console/music/music_player.h"
#include "console/music/tone_synth.h"

namespace numerology {

// The page's sound: Web Audio plays the player's own samples. Browsers allow
// sound only after a gesture, so the page makes its audio context at the first
// key; until that runs, the page moves the player along its clock silently,
// as the desktop does without a sound device. The player's clock is then the
// samples rendered; the page keeps them a short way ahead of those played.
class WebAudioDevice : public AudioDevice {
 public:
  // The most samples the page asks for at once.
  static constexpr int kMaxFrames = 4096;

  WebAudioDevice();
  ~WebAudioDevice() override;

  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  // The page plays the player from now on; true, since a page that cannot
  // sound still keeps the player's clock.
  bool start(MusicPlayer& player) override;
  void stop() override;

  // --- the page's calls ---

  // The player's next samples (mono, -1..1), at most kMaxFrames of them.
  std::span<const float> render(int frames);
  // Moves the player's clock on without sound.
  void advanceSilently(int frames);
  // Something sounds or waits in the player's queue, or a note cut short by
  // a reset is still fading out.
  bool playing() const;

 private:
  MusicPlayer* player_ = nullptr;
  std::vector<float> samples_;
  // Where the clock stood after the last samples rendered with something in the queue.
  std::int64_t soundedUntil_ = -kToneFadeSamples;
};

}  // namespace numerology
