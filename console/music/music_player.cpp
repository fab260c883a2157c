/*
 * Keeps queued notes and rests in a ring on a sample clock, and moves along it either by rendering
 * sound or silently. play reads commands and queues their entries; render and advanceTo both move
 * on through moveTo, which retires ended entries and raises the event that takeEvent hands over.
 * The mutex guards the queue, clock and event state, and the private helpers, tryEnqueue apart,
 * expect it to be held already. play and backgroundMode use settings_ without it, so they and
 * reset belong on one thread.
 */
#include "console/music/music_player.h"

#include <algorithm>

namespace numerology {

namespace {

// An entry lasts 240 / (tempo * division) seconds and a note sounds for 7/8 of
// that: in samples, these numerators over tempo * division.
constexpr std::int64_t kEntrySamplesNumerator = std::int64_t{MusicPlayer::kSampleRate} * 240;
// 7/8 of 240 is 210: at tempo 120 a quarter note lasts 240/480 = 0.5 s and sounds for 210/480 =
// 0.4375 s.
constexpr std::int64_t kSoundSamplesNumerator = std::int64_t{MusicPlayer::kSampleRate} * 210;

}  // namespace

MusicPlayer::MusicPlayer() = default;

// A mutex cannot be copied, so the fields are copied one by one under the other player's lock; a
// new field must be added here too.
MusicPlayer::MusicPlayer(const MusicPlayer& other) {
  const std::lock_guard lock(other.mutex_);
  settings_ = other.settings_;
  queue_ = other.queue_;
  head_ = other.head_;
  count_ = other.count_;
  queueEnd_ = other.queueEnd_;
  position_ = other.position_;
  fading_ = other.fading_;
  changeCount_ = other.changeCount_;
  resetCount_ = other.resetCount_;
  eventThreshold_ = other.eventThreshold_;
  eventEnabled_ = other.eventEnabled_;
  eventRaised_ = other.eventRaised_;
  eventHeld_ = other.eventHeld_;
}

void MusicPlayer::reset() {
  const std::lock_guard lock(mutex_);
  if (count_ > 0) {
    const ScheduledEntry& entry = sounding();
    // A sounding note is shortened to end kToneFadeSamples from now; the min keeps one already
    // nearer its end from being lengthened. A rest has soundEnd equal to start and leaves no tone.
    if (position_ < entry.soundEnd) {
      const std::int64_t cutAt = position_ - entry.start + kToneFadeSamples;
      fading_ = PlacedTone{entry.start, Tone{entry.frequency, std::min(entry.soundEnd - entry.start, cutAt)}};
    }
  }
  // position_ runs on, and queueEnd_ may stay stale because schedule sets it afresh when the queue
  // is empty.
  head_ = 0;
  count_ = 0;
  settings_ = MusicSettings{};
  eventThreshold_.reset();
  eventEnabled_ = false;
  eventRaised_ = false;
  eventHeld_ = false;
  ++changeCount_;
  ++resetCount_;
}

// waitForRoom is called without the lock and has to let the clock move, or a full queue would
// never take the entry.
void MusicPlayer::play(std::string_view commands, const std::function<void()>& waitForRoom) {
  MusicCommandReader reader(commands, settings_);
  while (const std::optional<MusicEntry> entry = reader.next()) {
    while (!tryEnqueue(*entry)) waitForRoom();
  }
}

bool MusicPlayer::backgroundMode() const { return settings_.mode == MusicMode::Background; }

void MusicPlayer::setEventThreshold(int threshold) {
  const std::lock_guard lock(mutex_);
  eventThreshold_ = threshold;
}

void MusicPlayer::enableEvent() {
  const std::lock_guard lock(mutex_);
  // Once an event is taken, enabling does nothing until reset clears eventHeld_.
  if (!eventHeld_) eventEnabled_ = true;
}

bool MusicPlayer::takeEvent() {
  const std::lock_guard lock(mutex_);
  if (!eventRaised_) return false;
  eventRaised_ = false;
  eventHeld_ = true;
  eventEnabled_ = false;
  return true;
}

int MusicPlayer::waitingCount() const {
  const std::lock_guard lock(mutex_);
  return waitingLocked();
}

bool MusicPlayer::idle() const {
  const std::lock_guard lock(mutex_);
  return count_ == 0;
}

std::optional<std::int64_t> MusicPlayer::nextChangeAt() const {
  const std::lock_guard lock(mutex_);
  if (count_ == 0) return std::nullopt;
  return sounding().end;
}

std::uint64_t MusicPlayer::changeCount() const {
  const std::lock_guard lock(mutex_);
  return changeCount_;
}

std::uint64_t MusicPlayer::resetCount() const {
  const std::lock_guard lock(mutex_);
  return resetCount_;
}

std::int64_t MusicPlayer::position() const {
  const std::lock_guard lock(mutex_);
  return position_;
}

void MusicPlayer::advanceTo(std::int64_t samplePosition) {
  const std::lock_guard lock(mutex_);
  if (samplePosition > position_) moveTo(samplePosition);
}

void MusicPlayer::render(std::span<float> samples) {
  const std::lock_guard lock(mutex_);
  std::fill(samples.begin(), samples.end(), 0.0F);
  // Added before the loop, whose moveTo calls shift position_ and may drop the fading tone.
  if (fading_) addPlacedTone(*fading_, samples);
  std::size_t done = 0;
  while (done < samples.size()) {
    std::int64_t segmentEnd = position_ + static_cast<std::int64_t>(samples.size() - done);
    if (count_ > 0) {
      const ScheduledEntry& entry = sounding();
      segmentEnd = std::min(segmentEnd, entry.end);
      const std::span<float> segment = samples.subspan(done, static_cast<std::size_t>(segmentEnd - position_));
      addPlacedTone(PlacedTone{entry.start, Tone{entry.frequency, entry.soundEnd - entry.start}}, segment);
    }
    done += static_cast<std::size_t>(segmentEnd - position_);
    moveTo(segmentEnd);
  }
}

bool MusicPlayer::tryEnqueue(const MusicEntry& entry) {
  const std::lock_guard lock(mutex_);
  // The sounding entry is not counted, so the ring holds up to kQueueCapacity + 1 entries.
  if (waitingLocked() == kQueueCapacity) return false;
  queue_[(head_ + count_) % queue_.size()] = schedule(entry);
  ++count_;
  ++changeCount_;
  return true;
}

MusicPlayer::ScheduledEntry MusicPlayer::schedule(const MusicEntry& entry) {
  // An entry queued while nothing plays starts at once.
  if (count_ == 0) queueEnd_ = ExactSampleTime(position_);
  const std::int64_t denominator = std::int64_t{entry.tempo} * entry.division;
  ScheduledEntry placed;
  placed.frequency = entry.frequency;
  // Only the boundaries are rounded, never the running sum: three entries of 2666 2/3 samples from
  // 0 end at 2667, 5333 and 8000, not 8001.
  placed.start = queueEnd_.rounded();
  placed.soundEnd = entry.frequency > 0 ? queueEnd_.plus(kSoundSamplesNumerator, denominator).rounded() : placed.start;
  queueEnd_ = queueEnd_.plus(kEntrySamplesNumerator, denominator);
  placed.end = queueEnd_.rounded();
  return placed;
}

void MusicPlayer::moveTo(std::int64_t samplePosition) {
  // One move may pass several entries; one ending exactly here is retired, as the next starts on
  // this sample.
  while (count_ > 0 && sounding().end <= samplePosition) {
    const int waitingBefore = waitingLocked();
    head_ = (head_ + 1) % queue_.size();
    --count_;
    if (count_ > 0) entryStarted(waitingBefore);
  }
  position_ = samplePosition;
  if (fading_ && position_ >= fading_->onset + fading_->tone.length) fading_.reset();
}

// The count is taken before the step: threshold 2 fires as waiting entries drop from 2 to 1. The
// last entry's end starts nothing, so it raises no event.
void MusicPlayer::entryStarted(int waitingBefore) {
  if (eventThreshold_ && eventEnabled_ && waitingBefore == *eventThreshold_) eventRaised_ = true;
}

int MusicPlayer::waitingLocked() const { return count_ > 0 ? static_cast<int>(count_) - 1 : 0; }

const MusicPlayer::ScheduledEntry& MusicPlayer::sounding() const { return queue_[head_]; }

void MusicPlayer::addPlacedTone(const PlacedTone& placed, std::span<float> samples) const {
  addTone(placed.tone, position_ - placed.onset, samples, kSampleRate);
}

}  // namespace numerology
