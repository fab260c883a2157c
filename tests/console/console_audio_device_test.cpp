#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/music/music_player.h"
#include "tests/support/simulated_sound_card.h"

namespace numerology::testing {
namespace {

// 1.5 s of music at T120: three quarter notes.
constexpr const char* kThreeNotes = "T120 L4 C D E";
// A wait on the card's clock looks at it every 5 ms.
constexpr double kDeviceClockSlack = 0.01;

struct CardCase {
  const char* name;
  double speed;
  double musicEndsAt;  // on the backend's clock
};

void PrintTo(const CardCase& card, std::ostream* out) { *out << card.name; }

class ConsoleWithCardAtSpeed : public ::testing::TestWithParam<CardCase> {};

// The card's clock, not the backend's, times the music: a card that plays at
// half speed makes the notes last twice as long.
TEST_P(ConsoleWithCardAtSpeed, TheCardsClockTimesTheMusic) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present, GetParam().speed);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);

  console.playMusic(kThreeNotes);
  EXPECT_NEAR(backend.now(), GetParam().musicEndsAt, kDeviceClockSlack);
  EXPECT_TRUE(player.idle());
  EXPECT_TRUE(card.heardSound());
  EXPECT_EQ(card.breaks(), 0) << "the player's clock was moved under the card";
}

// Once the card stops, the backend's clock moves the player on from the
// sample the card had reached: a slow card's lag is not skipped over, and a
// fast card's lead does not hold the player still until the backend catches up.
TEST_P(ConsoleWithCardAtSpeed, ThePlayerGoesOnFromWhereTheCardLeftIt) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present, GetParam().speed);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  console.playMusic("mb");
  console.playMusic(kThreeNotes);
  console.delaySeconds(static_cast<float>(GetParam().musicEndsAt) + 1);
  ASSERT_FALSE(card.playing()) << "the card still plays a second after the music";

  ASSERT_EQ(card.sessions().size(), 1U);
  const SimulatedSoundCard::Session& music = card.sessions().front();
  EXPECT_NEAR(static_cast<double>(player.position() - music.positionAtStop),
              (backend.now() - *music.stop) * MusicPlayer::kSampleRate, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ConsoleWithCardAtSpeed,
                         ::testing::Values(CardCase{"Full", 1.0, 1.5}, CardCase{"Half", 0.5, 3.0},
                                           CardCase{"Double", 2.0, 0.75}),
                         [](const ::testing::TestParamInfo<CardCase>& card) { return std::string(card.param.name); });

// The card is started once, for the first music; it cannot play, so it is
// stopped, so that it lets go of what it holds, and it is asked no more.
TEST(ConsoleWithoutSoundCard, ACardThatCannotPlayLeavesThePlayerOnTheBackendsClock) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Missing, 0.5);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  console.delaySeconds(1);
  EXPECT_TRUE(card.sessions().empty()) << "started before any music";

  const double playedAt = backend.now();
  console.playMusic(kThreeNotes);
  EXPECT_EQ(card.sessions().size(), 1U);
  EXPECT_NEAR(backend.now() - playedAt, 1.5, 1.0 / MusicPlayer::kSampleRate) << "to the sample, as with no card";
  EXPECT_TRUE(player.idle());
  console.delaySeconds(1);
  const double againAt = backend.now();
  console.playMusic(kThreeNotes);
  EXPECT_NEAR(backend.now() - againAt, 1.5, 1.0 / MusicPlayer::kSampleRate) << "to the sample, as with no card";
  EXPECT_FALSE(card.heardSound());
  ASSERT_EQ(card.sessions().size(), 1U) << "a card that cannot play was asked again";
  EXPECT_TRUE(card.sessions().front().stop.has_value()) << "never stopped";
}

// A card that played the first music and cannot when more comes leaves the
// music on the backend's clock, exactly, and is asked no more.
TEST(ConsoleWithSoundCard, ACardUnpluggedLaterLeavesThePlayerOnTheBackendsClock) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  console.playMusic(kThreeNotes);
  console.delaySeconds(1);
  ASSERT_FALSE(card.playing());
  ASSERT_TRUE(card.heardSound());
  card.unplug();

  const double playedAt = backend.now();
  console.playMusic(kThreeNotes);
  EXPECT_NEAR(backend.now() - playedAt, 1.5, 1.0 / MusicPlayer::kSampleRate) << "not on the backend's clock";
  console.delaySeconds(1);
  console.playMusic(kThreeNotes);
  ASSERT_EQ(card.sessions().size(), 2U) << "a card that cannot play was asked again";
  EXPECT_TRUE(card.sessions().back().stop.has_value()) << "never stopped";
}

// The card runs only from the first entry queued until a moment after the
// last has played: an open card wakes its thread through silence too, and a
// run without music never opens it.
TEST(ConsoleWithSoundCard, TheCardPlaysOnlyWhileThereIsMusic) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  console.delaySeconds(1);
  EXPECT_TRUE(card.sessions().empty()) << "started before any music";
  console.playMusic("mb");
  EXPECT_FALSE(card.playing()) << "a change of mode is no music";

  const double queuedAt = backend.now();
  console.playMusic(kThreeNotes);
  EXPECT_TRUE(card.playing());
  console.delaySeconds(1);
  EXPECT_TRUE(card.playing()) << "stopped while the music played";
  console.delaySeconds(2);
  EXPECT_FALSE(card.playing()) << "still playing a second after the music";

  ASSERT_EQ(card.sessions().size(), 1U);
  const SimulatedSoundCard::Session& music = card.sessions().back();
  EXPECT_DOUBLE_EQ(music.start, queuedAt);
  ASSERT_TRUE(music.stop.has_value());
  // Half a second of quiet after the 1.5 s of music; the pause's ticks see
  // where the music ends and where the quiet has lasted long enough.
  EXPECT_GE(*music.stop - music.start, 2.0);
  EXPECT_LE(*music.stop - music.start, 2.0 + 2 / 18.2065);
  EXPECT_TRUE(card.heardSound());
  EXPECT_EQ(card.breaks(), 0);
}

// While the program waits for typing it still stops a card that has run out
// of music, long before the key comes.
TEST(ConsoleWithSoundCard, AWaitForAKeyStopsTheCardOnceTheMusicHasPlayed) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  console.playMusic("mb");
  console.playMusic(kThreeNotes);
  backend.typeFrom(10);
  backend.typeLine("Ivan");

  EXPECT_EQ(console.inputText("name"), "Ivan");
  EXPECT_DOUBLE_EQ(backend.now(), 10);
  ASSERT_EQ(card.sessions().size(), 1U);
  ASSERT_TRUE(card.sessions().front().stop.has_value());
  EXPECT_GE(*card.sessions().front().stop, 2.0);
  EXPECT_LE(*card.sessions().front().stop, 2.5 + 1e-9);
}

// Keys that come more often than the half second of quiet never keep the
// card open: it stops as soon after the music as when nothing is typed.
TEST(ConsoleWithSoundCard, KeysTypedSteadilyDoNotKeepTheCardOpen) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  console.playMusic("mb");
  console.playMusic(kThreeNotes);
  // A key every tenth of a second for ten seconds, then Enter.
  for (int tenth = 1; tenth <= 100; ++tenth) {
    backend.typeFrom(tenth / 10.0);
    backend.type("a");
  }
  backend.press(Key::Kind::Enter);

  console.inputText("name");
  ASSERT_EQ(card.sessions().size(), 1U);
  ASSERT_TRUE(card.sessions().front().stop.has_value()) << "still open after ten seconds of typing";
  EXPECT_GE(*card.sessions().front().stop, 2.0);
  EXPECT_LE(*card.sessions().front().stop, 2.1 + 1e-9);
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
