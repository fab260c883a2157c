#include "console/music/player_clock.h"

#include <cmath>
#include <limits>

namespace numerology {

namespace {

// Long enough for the device to play out the samples it has taken in advance,
// and for music queued soon after other music to find the device still open.
constexpr double kQuietBeforeStop = 0.5;

}  // namespace

PlayerClock::PlayerClock(MusicPlayer& player, AudioDevice* device) : player_(player), device_(device) {}

PlayerClock::~PlayerClock() {
  if (started_) device_->stop();
}

void PlayerClock::sync(double now) {
  if (!playing_) player_.advanceTo(positionAt(now));
  if (started_) {
    stopOnceQuiet(now);
  } else if (device_ != nullptr && !player_.idle()) {
    startDevice();
  }
}

void PlayerClock::stopDevice(double now) {
  if (!started_) return;
  device_->stop();
  started_ = false;
  if (playing_) {
    // With the player at 96000 when now is 3 s, the offset is 96000 - 144000 = -48000, and
    // positionAt(3) gives 96000 again.
    offset_ = player_.position() - std::llround(now * MusicPlayer::kSampleRate);
  } else {
    device_ = nullptr;
  }
  playing_ = false;
}

double PlayerClock::timeOf(std::int64_t samplePosition) const {
  return static_cast<double>(samplePosition - offset_) / MusicPlayer::kSampleRate;
}

double PlayerClock::nextStopCheck(double now) const {
  if (!started_) return std::numeric_limits<double>::infinity();
  // While music plays there is no quiet time yet, so the check moves along with now.
  return quietSince_.value_or(now) + kQuietBeforeStop;
}

std::int64_t PlayerClock::positionAt(double time) const {
  return std::llround(time * MusicPlayer::kSampleRate) + offset_;
}

void PlayerClock::startDevice() {
  started_ = true;
  playing_ = device_->start(player_);
  quietSince_.reset();
}

void PlayerClock::stopOnceQuiet(double now) {
  if (!player_.idle()) {
    quietSince_.reset();
    return;
  }
  if (!quietSince_) quietSince_ = now;
  if (now - *quietSince_ >= kQuietBeforeStop) stopDevice(now);
}

}  // namespace numerology
