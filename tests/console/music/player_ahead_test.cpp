#include "console/music/player_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/music/tone_synth.h"
#include "tests/console/music/three_sixes_phrase.h"

namespace numerology {
namespace {

constexpr int kQuantum = 128;  // what an audio thread plays at a time
constexpr int kChunk = 997;    // what is rendered ahead at a time, odd so that chunks rarely meet an entry's edge
constexpr std::int64_t kAhead = std::int64_t{8} * MusicPlayer::kSampleRate;

// The far side of a device that is handed samples ahead, as the page's audio
// thread: samples placed at the player's positions, played in order; a run
// that starts before those held end replaces them from there.
class AudioThread {
 public:
  void take(std::int64_t from, const std::vector<float>& samples) {
    if (from != end()) cutAt(from);
    held_.insert(held_.end(), samples.begin(), samples.end());
  }

  void play(int frames) {
    const auto count =
        static_cast<std::size_t>(std::min<std::int64_t>(frames, static_cast<std::int64_t>(held_.size())));
    heard_.insert(heard_.end(), held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(count));
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(count));
    position_ += static_cast<std::int64_t>(count);
  }

  std::int64_t position() const { return position_; }
  std::int64_t end() const { return position_ + static_cast<std::int64_t>(held_.size()); }
  bool empty() const { return held_.empty(); }
  const std::vector<float>& heard() const { return heard_; }

 private:
  void cutAt(std::int64_t from) {
    if (from <= position_ || from > end()) {
      held_.clear();
      position_ = from;
    } else {
      held_.resize(static_cast<std::size_t>(from - position_));
    }
  }

  std::deque<float> held_;
  std::vector<float> heard_;
  std::int64_t position_ = 0;
};

// The device: the player follows the samples played, and everything it is to
// sound is handed on ahead.
struct AheadDevice {
  MusicPlayer& player;
  PlayerAhead ahead;
  AudioThread thread;

  void feed() {
    player.advanceTo(thread.position());
    std::int64_t from = ahead.from(player);
    if (from != thread.end() && !ahead.pending()) thread.take(from, {});
    while (ahead.pending() && from - player.position() < kAhead) {
      std::vector<float> samples(kChunk);
      samples.resize(ahead.render(samples));
      thread.take(from, samples);
      from += static_cast<std::int64_t>(samples.size());
    }
  }

  // The audio thread plays on, the device fed between its quanta.
  void playFor(std::int64_t frames) {
    for (std::int64_t played = 0; played < frames; played += kQuantum) {
      thread.play(kQuantum);
      feed();
    }
  }
};

std::vector<float> renderedBy(MusicPlayer& player, std::int64_t frames) {
  std::vector<float> samples(static_cast<std::size_t>(frames));
  player.render(samples);
  return samples;
}

const auto kNoWait = [] { ADD_FAILURE() << "waited for room although the queue had room"; };
const std::string kPhrase(test::kThreeSixesPhrase);
const std::int64_t kPhraseFrames = std::int64_t{65} * MusicPlayer::kSampleRate / 18 + MusicPlayer::kSampleRate / 10;

TEST(PlayerAhead, ThePhraseHandedOnAtOnceSoundsAsThePlayerItselfWouldAndItsEventComesWhenPlayed) {
  MusicPlayer player;
  MusicPlayer reference;
  for (MusicPlayer* each : {&player, &reference}) {
    each->advanceTo(1000);
    each->setEventThreshold(6);
    each->enableEvent();
    each->play("mb " + kPhrase, kNoWait);
  }
  AheadDevice device{player, {}, {}};
  device.thread.take(1000, {});
  device.feed();
  EXPECT_GE(device.thread.end(), 1000 + kPhraseFrames - MusicPlayer::kSampleRate / 10) << "the whole phrase at once";
  EXPECT_EQ(player.position(), 1000) << "the player stays with what is played";

  std::int64_t eventAt = -1;
  std::int64_t referenceEventAt = -1;
  for (std::int64_t frame = 0; frame < kPhraseFrames; frame += kQuantum) {
    device.playFor(kQuantum);
    if (player.takeEvent()) eventAt = player.position();
    renderedBy(reference, kQuantum);
    if (reference.takeEvent()) referenceEventAt = reference.position();
  }
  MusicPlayer truth;
  truth.advanceTo(1000);
  truth.play("mb " + kPhrase, kNoWait);
  EXPECT_EQ(device.thread.heard(), renderedBy(truth, static_cast<std::int64_t>(device.thread.heard().size())));
  EXPECT_NE(eventAt, -1);
  EXPECT_EQ(eventAt, referenceEventAt);
  EXPECT_TRUE(player.idle());
  EXPECT_FALSE(device.ahead.pending());
}

// A new calculation silences the player at once: what was handed on past the
// reset is replaced by the sounding note's fade, then silence, just as the
// player itself would sound it.
TEST(PlayerAhead, AResetReplacesWhatWasHandedOnWithTheFadeFromWhereThePlayerStood) {
  MusicPlayer player;
  player.play("mb " + kPhrase, kNoWait);
  AheadDevice device{player, {}, {}};
  device.feed();
  // Into the E flat, the fourth note: past 5/6 s of rests and three G's.
  device.playFor(MusicPlayer::kSampleRate * 3 / 2);
  const std::int64_t resetAt = player.position();
  player.reset();
  device.feed();
  EXPECT_EQ(device.thread.end(), resetAt + kToneFadeSamples) << "only the fade is left to sound";
  device.playFor(MusicPlayer::kSampleRate);

  MusicPlayer truth;
  truth.play("mb " + kPhrase, kNoWait);
  std::vector<float> expected = renderedBy(truth, resetAt);
  truth.reset();
  const std::vector<float> after = renderedBy(truth, device.thread.end() - resetAt);
  expected.insert(expected.end(), after.begin(), after.end());
  EXPECT_EQ(device.thread.heard(), expected);
  EXPECT_NE(expected[static_cast<std::size_t>(resetAt) - 1], 0) << "the E flat sounded up to the reset";
  EXPECT_TRUE(std::all_of(expected.begin() + static_cast<std::ptrdiff_t>(resetAt + kToneFadeSamples), expected.end(),
                          [](float s) { return s == 0; }));
}

// More entries than the queue holds: each waits for room, which the played
// samples make, and follows on where the last one rendered ahead ended.
TEST(PlayerAhead, EntriesQueuedWhileThePhrasePlaysFollowOnWithoutASampleMissedOrTwice) {
  MusicPlayer player;
  AheadDevice device{player, {}, {}};
  const std::string threePhrases = "mb " + kPhrase + kPhrase + kPhrase;
  player.play(threePhrases, [&] { device.playFor(kQuantum); });
  device.playFor(4 * kPhraseFrames);
  ASSERT_TRUE(player.idle());

  MusicPlayer truth;
  std::vector<float> expected;
  const auto renderOn = [&](std::int64_t frames) {
    const std::vector<float> samples = renderedBy(truth, frames);
    expected.insert(expected.end(), samples.begin(), samples.end());
  };
  truth.play(threePhrases, [&] { renderOn(kQuantum); });
  const std::vector<float>& heard = device.thread.heard();
  renderOn(static_cast<std::int64_t>(heard.size() - expected.size()));
  ASSERT_EQ(heard.size(), expected.size());
  const auto differ = std::mismatch(heard.begin(), heard.end(), expected.begin());
  EXPECT_EQ(differ.first, heard.end()) << "the first sample that differs: " << (differ.first - heard.begin());
}

// The clock moved on without sound (no device played meanwhile): the next
// samples start where the player now stands.
TEST(PlayerAhead, AfterTheClockMovedOnSilentlyTheSamplesStartWhereThePlayerStands) {
  MusicPlayer player;
  PlayerAhead ahead;
  EXPECT_EQ(ahead.from(player), 0);
  std::vector<float> samples(kChunk);
  EXPECT_LE(ahead.render(samples), static_cast<std::size_t>(kToneFadeSamples))
      << "nothing to sound but a fade's length";
  EXPECT_FALSE(ahead.pending());
  player.advanceTo(48000);
  player.play("C", kNoWait);
  EXPECT_EQ(ahead.from(player), 48000);
  EXPECT_TRUE(ahead.pending());
}

}  // namespace
}  // namespace numerology
