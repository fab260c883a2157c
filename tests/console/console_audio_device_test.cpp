#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/audio_device.h"
#include "console/console.h"
#include "console/headless/headless_backend.h"
#include "console/music/music_player.h"

namespace numerology::testing {
namespace {

// A sound card on the headless backend's simulated clock. While it plays, it
// asks the player for samples as the clock moves, at a rate of its own: a real
// card's crystal is not the backend's clock either.
class SimulatedSoundCard : public AudioDevice {
 public:
  enum class Presence { Present, Missing };

  explicit SimulatedSoundCard(Presence presence, double speed = 1.0) : presence_(presence), speed_(speed) {}

  bool start(MusicPlayer& player) override {
    ++starts_;
    if (presence_ == Presence::Missing) return false;
    player_ = &player;
    return true;
  }
  void stop() override { player_ = nullptr; }

  // Plays on to this time of the backend's clock.
  void playUntil(double seconds) {
    if (player_ == nullptr) return;
    const auto due = static_cast<std::int64_t>(std::floor(seconds * speed_ * MusicPlayer::kSampleRate));
    std::vector<float> buffer(static_cast<std::size_t>(std::max<std::int64_t>(due - played_, 0)));
    player_->render(buffer);
    played_ = std::max(played_, due);
    for (const float sample : buffer) loudest_ = std::max(loudest_, std::fabs(sample));
  }

  int starts() const { return starts_; }
  bool playing() const { return player_ != nullptr; }
  bool heardSound() const { return loudest_ > 0.05F; }

 private:
  Presence presence_;
  double speed_;
  MusicPlayer* player_ = nullptr;
  std::int64_t played_ = 0;
  float loudest_ = 0;
  int starts_ = 0;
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

// 1.5 s of music at T120: three quarter notes.
constexpr const char* kThreeNotes = "T120 L4 C D E";
// A wait on the card's clock looks at it every 5 ms.
constexpr double kDeviceClockSlack = 0.01;

struct CardCase {
  const char* name;
  double speed;
  double musicEndsAt;  // on the backend's clock
};

class ConsoleWithCardAtSpeed : public ::testing::TestWithParam<CardCase> {};

// The card's clock, not the backend's, times the music: a card that plays at
// half speed makes the notes last twice as long.
TEST_P(ConsoleWithCardAtSpeed, TheCardsClockTimesTheMusic) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present, GetParam().speed);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  ASSERT_TRUE(card.playing());

  console.playMusic(kThreeNotes);
  EXPECT_NEAR(backend.now(), GetParam().musicEndsAt, kDeviceClockSlack);
  EXPECT_TRUE(player.idle());
  EXPECT_TRUE(card.heardSound());
}

INSTANTIATE_TEST_SUITE_P(Speeds, ConsoleWithCardAtSpeed,
                         ::testing::Values(CardCase{"Full", 1.0, 1.5}, CardCase{"Half", 0.5, 3.0},
                                           CardCase{"Double", 2.0, 0.75}),
                         [](const ::testing::TestParamInfo<CardCase>& card) { return std::string(card.param.name); });

TEST(ConsoleWithoutSoundCard, ACardThatCannotPlayLeavesThePlayerOnTheBackendsClock) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Missing, 0.5);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  EXPECT_EQ(card.starts(), 1);

  console.playMusic(kThreeNotes);
  EXPECT_NEAR(backend.now(), 1.5, 1e-9) << "exactly as with no card at all";
  EXPECT_TRUE(player.idle());
  EXPECT_FALSE(card.heardSound());
}

TEST(ConsoleWithSoundCard, EndProgramStopsTheCardOnceTheMusicHasPlayed) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  console.playMusic("mb");
  console.playMusic(kThreeNotes);

  EXPECT_THROW(console.endProgram(), ProgramEnded);
  EXPECT_NEAR(backend.now(), 1.5, kDeviceClockSlack);
  EXPECT_TRUE(player.idle());
  EXPECT_FALSE(card.playing());
}

// A run that ends by an exception (the window closed, a signal) stops the
// card on the way out, before the player and the backend go.
TEST(ConsoleWithSoundCard, TheCardStopsWhenTheConsoleGoes) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  try {
    Console console(backend, player, &card);
    console.playMusic("mb");
    console.playMusic(kThreeNotes);
    EXPECT_TRUE(card.playing());
    console.inputText("no keys are scripted");
  } catch (const KeysExhausted&) {
  }
  EXPECT_FALSE(card.playing());
  EXPECT_FALSE(player.idle()) << "stopped while the music still sounded";
}

}  // namespace
}  // namespace numerology::testing
