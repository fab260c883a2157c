#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

#include "console/music/exact_sample_time.h"
#include "console/music/music_commands.h"
#include "console/music/tone_synth.h"

namespace numerology {

// The tone generator that plays texts of music commands beside the dialogue.
// The run thread adds entries at the tail of the queue; the player's clock takes
// them from the head. That clock is a sample position: the sound device moves it
// in render(), or, with no device, the Console moves it in advanceTo() from the
// backend's clock. The queue and the music-queue event are this one piece of
// code either way.
class MusicPlayer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kQueueCapacity = 32;

  MusicPlayer();
  // The other's queue, clock, settings and event, as they stand: a copy can
  // render ahead of the player without moving it (the page's sound does).
  MusicPlayer(const MusicPlayer& other);
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // --- run thread ---

  // Silences at once, drops the queue, restores the defaults (T120 O4 L4,
  // foreground), switches the event off and clears its registration.
  void reset();

  // Reads the commands of the text. Each note and rest is offered in turn to
  // enqueue; waitForRoom is called whenever the queue is full, and must return
  // once the player has had a chance to start its oldest waiting entry.
  void play(std::string_view commands, const std::function<void()>& waitForRoom);
  bool backgroundMode() const;

  // The music-queue event: raised when an entry starts and the number still
  // waiting thereby falls from the threshold n to n - 1.
  void setEventThreshold(int threshold);
  void enableEvent();
  // True once, when a raised event may be delivered; from then on it is held
  // until the next reset.
  bool takeEvent();

  int waitingCount() const;
  // Nothing sounding and nothing waiting.
  bool idle() const;
  // The sample position at which the next change (the start of the oldest
  // waiting entry, or the end of the sounding one) happens; nothing when idle.
  std::optional<std::int64_t> nextChangeAt() const;

  // Count the changes to what the player is to sound: each reset and each
  // entry queued, and the resets alone. Samples rendered ahead by a copy hold
  // until the next reset; entries queued meanwhile follow the copy's last.
  std::uint64_t changeCount() const;
  std::uint64_t resetCount() const;

  // --- the player's clock ---

  std::int64_t position() const;
  // Moves the clock on to the given sample position without producing sound.
  void advanceTo(std::int64_t samplePosition);
  // Produces the next samples (mono, -1..1) and moves the clock on by as many.
  void render(std::span<float> samples);

 private:
  // An entry placed on the clock: a note sounds in [start, soundEnd) and is
  // silent up to end; a rest has soundEnd == start.
  struct ScheduledEntry {
    std::int64_t start = 0;
    std::int64_t soundEnd = 0;
    std::int64_t end = 0;
    double frequency = 0;
  };

  // A tone on the clock from its onset on; also a note cut short by a reset,
  // which fades out rather than stopping with a click.
  struct PlacedTone {
    std::int64_t onset = 0;
    Tone tone;
  };

  // The mutex is held by every function below.
  bool tryEnqueue(const MusicEntry& entry);
  ScheduledEntry schedule(const MusicEntry& entry);
  void moveTo(std::int64_t samplePosition);
  void entryStarted(int waitingBefore);
  int waitingLocked() const;
  const ScheduledEntry& sounding() const;
  void addPlacedTone(const PlacedTone& placed, std::span<float> samples) const;

  // Guards every member below but settings_: render() runs on the sound
  // device's thread, everything else on the run thread.
  mutable std::mutex mutex_;

  // Read and written by the run thread alone.
  MusicSettings settings_;

  // A ring: the sounding entry at head_, the waiting ones after it. Entries
  // follow one another without gaps, so only the head can be sounding, and
  // it always has started.
  std::array<ScheduledEntry, kQueueCapacity + 1> queue_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  // Where the last queued entry ends, exactly; the next one starts there.
  ExactSampleTime queueEnd_;
  std::int64_t position_ = 0;
  std::optional<PlacedTone> fading_;

  std::uint64_t changeCount_ = 0;
  std::uint64_t resetCount_ = 0;

  std::optional<int> eventThreshold_;
  bool eventEnabled_ = false;
  bool eventRaised_ = false;
  bool eventHeld_ = false;
};

}  // namespace numerology
