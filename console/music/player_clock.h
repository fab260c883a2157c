#pragma once

#include <cstdint>
#include <optional>

#include "console/music/audio_device.h"
#include "console/music/music_player.h"

namespace numerology {

// What moves the player's clock, and when the sound device runs. While no
// device plays, the player follows the backend's clock, silently; while one
// plays, its callback moves the player. A device runs only while there is
// music: an open device wakes its thread some fifty times a second, through
// silence too, so it is started when the queue gets an entry and stopped once
// the queue has stayed empty for a moment. At each hand-over the player goes
// on from the sample it had reached, so no sound is skipped or played twice.
// Times are seconds on the backend's clock.
class PlayerClock {
 public:
  // The device is first started when music is first queued: a program run
  // without music never opens it. A device that cannot play is asked no more.
  PlayerClock(MusicPlayer& player, AudioDevice* device);
  ~PlayerClock();

  PlayerClock(const PlayerClock&) = delete;
  PlayerClock& operator=(const PlayerClock&) = delete;

  // Brings the player up to the time: moves it along the backend's clock
  // while no device plays, starts the device when music waits, and stops it
  // once the queue has been empty for the moment.
  void sync(double now);
  // Stops the device at once, music or not.
  void stopDevice(double now);

  // True while the device's callback moves the player.
  bool onDeviceClock() const { return playing_; }
  // When the player, on the backend's clock, reaches the sample position.
  double timeOf(std::int64_t samplePosition) const;
  // When sync is next due, to stop a device that has run out of music;
  // infinity while none is started.
  double nextStopCheck(double now) const;

 private:
  std::int64_t positionAt(double time) const;
  void startDevice();
  void stopOnceQuiet(double now);

  MusicPlayer& player_;
  // Null when there is none, or once it could not play.
  AudioDevice* device_;
  bool started_ = false;
  bool playing_ = false;
  // Since when the queue has been seen empty while the device was started.
  std::optional<double> quietSince_;
  // The player's position less the backend's clock, in samples: where the
  // device left the player, against where the backend's clock then stood.
  std::int64_t offset_ = 0;
};

}  // namespace numerology
