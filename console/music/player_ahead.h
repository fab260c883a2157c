#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "console/music/music_player.h"

namespace numerology {

// A player's sound rendered ahead of its clock, from a copy of it, for a
// sound device that plays samples handed to it in advance (the page's audio
// thread, which a stall of the page's own thread must not starve). The player
// itself follows the samples played, so its clock and its event stay exact.
// The samples handed on hold until what the player is to sound changes: after
// a reset they are rendered again from where the player's clock stands, and
// entries queued meanwhile follow on where the copy's queue ended.
class PlayerAhead {
 public:
  // Where the next samples go on from: where the last ones ended, or, after
  // a reset or once the player's clock has passed them, where it stands; the
  // samples handed on from there are void.
  std::int64_t from(const MusicPlayer& player);
  // Something is left to sound from from() on.
  bool pending() const;
  // The next samples from from() on, as many as there are to sound, up to
  // the span's length: none past the end of the copy's queue, where entries
  // queued meanwhile start. Returns how many.
  std::size_t render(std::span<float> samples);
  // Starts afresh from the player, as after a reset.
  void forget() { copy_.reset(); }

 private:
  void copy(const MusicPlayer& player);

  std::optional<MusicPlayer> copy_;
  // Where a note that a reset cut short has faded out in the copy.
  std::int64_t fadeEnd_ = 0;
};

}  // namespace numerology
