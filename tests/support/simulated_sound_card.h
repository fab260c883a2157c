#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/headless/headless_backend.h"
#include "console/music/audio_device.h"
#include "console/music/music_player.h"

namespace numerology::testing {

// A sound card on the headless backend's simulated clock. While it plays, it
// asks the player for samples as the clock moves, at a rate of its own: a real
// card's crystal is not the backend's clock either. It notes when it was
// started and stopped, and whether each buffer it took followed on from the
// last, as a real card's do.
class SimulatedSoundCard : public AudioDevice {
 public:
  enum class Presence { Present, Missing };

  // From a start to its stop, on the backend's clock.
  struct Session {
    double start = 0;
    std::optional<double> stop;
    // Where the player stood when the card stopped, if it played.
    std::int64_t positionAtStop = 0;
  };

  explicit SimulatedSoundCard(Presence presence, double speed = 1.0) : presence_(presence), speed_(speed) {}

  bool start(MusicPlayer& player) override;
  void stop() override;

  // Plays on to this time of the backend's clock.
  void playUntil(double seconds);
  // From the next start on, the card cannot play.
  void unplug() { presence_ = Presence::Missing; }

  // Every start, whether the card could play or not.
  const std::vector<Session>& sessions() const { return sessions_; }
  bool playing() const { return player_ != nullptr; }
  bool heardSound() const { return loudest_ > 0.05F; }
  // Buffers that did not begin where the card's last buffer of the same
  // session ended: the player's clock was moved while the card played it.
  int breaks() const { return breaks_; }

 private:
  std::int64_t cardSampleAt(double seconds) const;

  Presence presence_;
  double speed_;
  MusicPlayer* player_ = nullptr;
  double now_ = 0;
  // Samples played since the card's own time 0, and where the player stood
  // after the last of them.
  std::int64_t played_ = 0;
  std::int64_t lastEnd_ = 0;
  float loudest_ = 0;
  int breaks_ = 0;
  std::vector<Session> sessions_;
};

// The headless backend with the card in the machine: every wait lets it play.
class BackendWithSoundCard : public HeadlessBackend {
 public:
  explicit BackendWithSoundCard(SimulatedSoundCard& card) : card_(card) {}

  void waitUntil(double deadline) override {
    HeadlessBackend::waitUntil(deadline);
    card_.playUntil(now());
  }

 private:
  SimulatedSoundCard& card_;
};

}  // namespace numerology::testing
