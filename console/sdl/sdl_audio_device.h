#pragma once

#include <cstdint>

#include "console/audio_device.h"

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
  // says so once on stderr and returns false; whatever the sound libraries
  // print meanwhile is kept off stderr, so the notice is the only line.
  bool start(MusicPlayer& player) override;
  void stop() override;

 private:
  void open(MusicPlayer& player);

  std::uint32_t device_ = 0;  // an SDL_AudioDeviceID; 0 while none is open
};

}  // namespace numerology
