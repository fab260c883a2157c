#pragma once

namespace numerology {

class MusicPlayer;

// A sound device beside the backend: it plays the player, and the device's
// sample position is then the player's clock. A main makes one for whichever
// backend runs; with none, the Console moves the player along the backend's
// clock, silently. The Console starts it whenever music comes and stops it
// after each (player_clock.h), so a device is started and stopped many times.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Lets the device play the player. False when the device cannot play: the
  // Console then keeps the player on the backend's clock, and still calls
  // stop() afterwards, so that the device can let go of what it holds.
  virtual bool start(MusicPlayer& player) = 0;
  // Silences the device at once and lets go of it; once this returns, the
  // player is no longer called. Stopping a device that is not started does
  // nothing.
  virtual void stop() = 0;
};

}  // namespace numerology
