#pragma once

namespace numerology {

class MusicPlayer;

// A sound device beside the backend: it plays the player, and the device's
// sample position is then the player's clock. A main makes one for whichever
// backend runs; with none, the Console moves the player along the backend's
// clock, silently.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Lets the device play the player. False when the device cannot play: the
  // Console then keeps the player on the backend's clock.
  virtual bool start(MusicPlayer& player) = 0;
  // Silences the device at once; once this returns, the player is no longer
  // called. Stopping a device that is not playing does nothing.
  virtual void stop() = 0;
};

}  // namespace numerology
