#include "console/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <type_traits>

#include "console/music/music_player.h"
#include "console/sdl/sdl_error.h"

namespace numerology {

namespace {

// About 21 ms at 48 kHz: short enough that notes start when they should, long
// enough that SDL's audio thread, which runs even through silence, wakes
// seldom while the program waits for typing.
constexpr Uint16 kBufferFrames = 1024;

static_assert(std::is_same_v<SDL_AudioDeviceID, std::uint32_t>);

// Called on SDL's audio thread with the device's lock held.
void SDLCALL fill(void* feed, Uint8* stream, int length) {
  const std::span<float> samples(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
  MusicPlayer* player = static_cast<SdlAudioDevice::Feed*>(feed)->player;
  if (player != nullptr) {
    player->render(samples);
  } else {
    std::ranges::fill(samples, 0.0F);
  }
}

void closeAndShutDown(SDL_AudioDeviceID device, bool soundUp) {
  if (device != 0) SDL_CloseAudioDevice(device);
  if (soundUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Points standard error at /dev/null for as long as this lives. Asked for a
// card that is not there, ALSA prints eight lines of its own onto the user's
// terminal; SDL's reason, which the program's notice gives, says it all.
class StderrSilenced {
 public:
  StderrSilenced() {
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int discard = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && discard >= 0) ::dup2(discard, STDERR_FILENO);
    if (discard >= 0) ::close(discard);
  }
  ~StderrSilenced() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

  StderrSilenced(const StderrSilenced&) = delete;
  StderrSilenced& operator=(const StderrSilenced&) = delete;

 private:
  int saved_ = -1;  // where standard error went before, or -1 when it was closed
};

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  stop();
  waitUntilClosed();
}

bool SdlAudioDevice::start(MusicPlayer& player) {
  stop();
  waitUntilClosed();
  const bool firstStart = !startedBefore_;
  startedBefore_ = true;
  try {
    open(player);
    return true;
  } catch (const SdlError& error) {
    // Through stdio, as the window's own messages (sdl_window.cpp).
    if (firstStart) std::fprintf(stderr, "no sound device: %s; playing silently\n", error.reason().c_str());
    return false;
  }
}

void SdlAudioDevice::stop() {
  if (device_ != 0) {
    SDL_LockAudioDevice(device_);
    feed_.player = nullptr;
    SDL_UnlockAudioDevice(device_);
  }
  if (device_ == 0 && !soundUp_) return;
  // A device was started, so the close before it has been waited for.
  closing_ = std::jthread(closeAndShutDown, device_, soundUp_);
  device_ = 0;
  soundUp_ = false;
}

void SdlAudioDevice::waitUntilClosed() {
  if (closing_.joinable()) closing_.join();
}

void SdlAudioDevice::open(MusicPlayer& player) {
  const StderrSilenced silenced;
  checkSdl(SDL_InitSubSystem(SDL_INIT_AUDIO), "SDL_InitSubSystem(SDL_INIT_AUDIO)");
  soundUp_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = MusicPlayer::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  feed_.player = &player;
  wanted.callback = fill;
  wanted.userdata = &feed_;
  // With no changes allowed, SDL converts to whatever the device really takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) throw SdlError("SDL_OpenAudioDevice");
  SDL_PauseAudioDevice(device, 0);
  device_ = device;
}

}  // namespace numerology
