#pragma once

#include <cstdint>
#include <thread>

#include "console/music/audio_device.h"

namespace numerology {

// The sound device through SDL, which needs no window: the same device plays
// beside the window and beside the terminal. While playing, the device's
// callback asks the player for each buffer of samples. It names no SDL type,
// so that a main can make one without seeing SDL.
class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens and starts the device, closing any it held. With none to open it
  // returns false, and the first start, made for the first music, says so on
  // stderr (which the terminal holds back until it is given back); a later
  // start that fails says nothing, and the music stays silent. Whatever the sound libraries print meanwhile is
  // kept off stderr, so the notice is the only line.
  bool start(MusicPlayer& player) override;
  // Silences the device at once, then closes it and shuts SDL's sound down
  // aside, on a thread of its own: closing waits for SDL's audio thread and
  // the sound library, a tenth of a second or more, which a key typed
  // meanwhile would otherwise wait for. Even without a device, SDL's sound
  // may keep a thread of its own that wakes ten times a second.
  void stop() override;

  // What the device's callback plays; the player is taken away, under the
  // device's lock, before the device is let go of.
  struct Feed {
    MusicPlayer* player = nullptr;
  };

 private:
  void open(MusicPlayer& player);
  void waitUntilClosed();

  std::uint32_t device_ = 0;  // an SDL_AudioDeviceID; 0 while none is open
  // SDL's sound is up from a start that got that far until the next stop: a
  // start that fails leaves it up, since shutting it down can take a tenth of
  // a second, which the program would spend before its first picture.
  bool soundUp_ = false;
  bool startedBefore_ = false;
  Feed feed_;
  std::jthread closing_;  // the close of the device last stopped
};

}  // namespace numerology
