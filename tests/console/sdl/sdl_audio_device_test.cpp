#include "console/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "console/music/music_player.h"

namespace numerology::testing {
namespace {

using std::chrono::milliseconds;

// Long enough for SDL's audio thread to take several buffers of 21 ms.
constexpr milliseconds kSomeBuffers{200};

// The device with the SDL sound driver of the given name, for as long as this lives.
class WithSoundDriver {
 public:
  explicit WithSoundDriver(const char* driver) { SDL_SetHint(SDL_HINT_AUDIODRIVER, driver); }
  ~WithSoundDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

  WithSoundDriver(const WithSoundDriver&) = delete;
  WithSoundDriver& operator=(const WithSoundDriver&) = delete;
};

// The device is started and stopped again whenever music comes: it plays the
// player while started, and not at all once stopped.
TEST(SdlAudioDevice, PlaysThePlayerFromEachStartUntilItsStop) {
  const WithSoundDriver dummy("dummy");
  MusicPlayer player;
  SdlAudioDevice device;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    const std::int64_t before = player.position();
    ASSERT_TRUE(device.start(player));
    std::this_thread::sleep_for(kSomeBuffers);
    device.stop();
    const std::int64_t stoppedAt = player.position();
    EXPECT_GT(stoppedAt, before) << "the device never asked the player for samples";
    std::this_thread::sleep_for(kSomeBuffers);
    EXPECT_EQ(player.position(), stoppedAt) << "the player was called after the stop";
  }
}

// The device is closed aside after a stop; music that comes meanwhile finds
// the device again at once.
TEST(SdlAudioDevice, PlaysAgainWhenStartedRightAfterAStop) {
  const WithSoundDriver dummy("dummy");
  MusicPlayer player;
  SdlAudioDevice device;
  ASSERT_TRUE(device.start(player));
  device.stop();
  ASSERT_TRUE(device.start(player));
  const std::int64_t restartedAt = player.position();
  std::this_thread::sleep_for(kSomeBuffers);
  EXPECT_GT(player.position(), restartedAt) << "the device started again never asked the player for samples";
  device.stop();
}

// The notice comes with the first music; a device that goes missing later
// plays silently without a word.
TEST(SdlAudioDevice, OnlyTheFirstStartSaysThatThereIsNoDevice) {
  const WithSoundDriver missing("no_such_driver");
  MusicPlayer player;
  SdlAudioDevice device;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(device.start(player));
  device.stop();
  const std::string first = ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(device.start(player));
  device.stop();
  const std::string second = ::testing::internal::GetCapturedStderr();

  EXPECT_TRUE(first.starts_with("no sound device: ")) << first;
  EXPECT_TRUE(first.ends_with("; playing silently\n")) << first;
  EXPECT_EQ(second, "");
}

}  // namespace
}  // namespace numerology::testing
