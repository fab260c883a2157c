#include "console/music/player_ahead.h"

#include <algorithm>
#include <iterator>

#include "console/music/tone_synth.h"

namespace numerology {

void PlayerAhead::copy(const MusicPlayer& player) {
  copy_.emplace(player);
  fadeEnd_ = copy_->position() + kToneFadeSamples;
}

std::int64_t PlayerAhead::from(const MusicPlayer& player) {
  const std::int64_t played = player.position();
  if (!copy_ || copy_->resetCount() != player.resetCount() || copy_->position() < played) {
    copy(player);
  } else if (copy_->idle() && copy_->changeCount() != player.changeCount()) {
    // Entries queued since the copy follow its last one, where it now stands,
    // unless the player had played everything before they came: then they
    // start where it stood, which may lie within the last fade handed on.
    const std::int64_t end = copy_->position();
    copy(player);
    if (played + kToneFadeSamples < end) copy_->advanceTo(end);
  }
  return copy_->position();
}

bool PlayerAhead::pending() const { return copy_ && (!copy_->idle() || copy_->position() < fadeEnd_); }

std::size_t PlayerAhead::render(std::span<float> samples) {
  std::int64_t end = fadeEnd_;
  if (!copy_->idle())
    end = copy_->waitingCount() > 0 ? copy_->position() + std::ssize(samples) : *copy_->nextChangeAt();
  const auto count =
      static_cast<std::size_t>(std::clamp<std::int64_t>(end - copy_->position(), 0, std::ssize(samples)));
  copy_->render(samples.first(count));
  return count;
}

}  // namespace numerology
