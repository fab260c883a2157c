/*
 * Simulates a card that pulls samples from the player as the clock advances. Starting opens a
 * session and sets the sample count to the present time; playing on renders what has come due
 * since; stopping closes the session and lets go of the player.
 */
#include "tests/support/simulated_sound_card.h"

#include <algorithm>
#include <cmath>

namespace numerology::testing {

bool SimulatedSoundCard::start(MusicPlayer& player) {
  stop();
  // Recorded before the presence check, so a failed start also leaves a session, open until the
  // next stop.
  sessions_.push_back(Session{now_, std::nullopt});
  if (presence_ == Presence::Missing) return false;
  player_ = &player;
  // A card that starts plays from then on, not the time it was stopped.
  played_ = cardSampleAt(now_);
  lastEnd_ = player.position();
  return true;
}

void SimulatedSoundCard::stop() {
  if (sessions_.empty() || sessions_.back().stop) return;
  sessions_.back().stop = now_;
  if (player_ != nullptr) sessions_.back().positionAtStop = player_->position();
  player_ = nullptr;
}

void SimulatedSoundCard::playUntil(double seconds) {
  now_ = std::max(now_, seconds);
  if (player_ == nullptr) return;
  const std::int64_t due = cardSampleAt(now_);
  if (due <= played_) return;
  // Compared before rendering, which moves the position itself.
  if (player_->position() != lastEnd_) ++breaks_;
  std::vector<float> buffer(static_cast<std::size_t>(due - played_));
  player_->render(buffer);
  played_ = due;
  lastEnd_ = player_->position();
  for (const float sample : buffer) loudest_ = std::max(loudest_, std::fabs(sample));
}

std::int64_t SimulatedSoundCard::cardSampleAt(double seconds) const {
  // Rounding the total time, not each step, keeps fractions of a sample from adding up to drift.
  return static_cast<std::int64_t>(std::floor(seconds * speed_ * MusicPlayer::kSampleRate));
}

}  // namespace numerology::testing
