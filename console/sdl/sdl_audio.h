#pragma once

#include <cstdint>
#include <optional>

#include "console/music/music_player.h"

namespace numerology {

// The sound device, playing the player for as long as this lives: the device's
// callback asks the player for each buffer of samples. It names no SDL type,
// so that the terminal backend can play sound without seeing SDL.
class SdlAudio {
 public:
  // Opens and starts the device; throws SdlError when there is none to open.
  explicit SdlAudio(MusicPlayer& player);
  // Closes the device: once this returns, the player is no longer called.
  ~SdlAudio();

  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

 private:
  std::uint32_t device_ = 0;  // an SDL_AudioDeviceID
};

// Opens the sound device for the player into audio, closing any it held. With
// none to open it says so once on stderr and leaves audio empty: the player
// then runs silently on the program's own clock.
bool openSoundDevice(std::optional<SdlAudio>& audio, MusicPlayer& player);

}  // namespace numerology
