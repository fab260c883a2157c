#include <gtest/gtest.h>

#include "phases/phases.h"
#include "tests/phases/headless_program.h"
#include "tests/support/simulated_sound_card.h"

namespace numerology::testing {

namespace {

// The phrase of three sixes lasts 65/18 s.
constexpr double kPhraseSeconds = 65.0 / 18;
// After the music, the card plays out half a second of quiet; a wait for a
// key looks at the queue every half second.
constexpr double kQuietBeforeStop = 0.5;

// A whole run with three sixes, typed as a person types, with a card in the
// machine: the card plays only around the phrase, first started when it is
// queued and stopped soon after it while the graph question still waits for
// its answer.
TEST(WholeRunWithSoundCard, StartsTheCardOnlyAroundThePhrase) {
  SimulatedSoundCard card(SimulatedSoundCard::Presence::Present);
  BackendWithSoundCard backend(card);
  MusicPlayer player;
  Console console(backend, player, &card);
  Program program(console);
  backend.typeFrom(2);
  typeReading(backend, "Olga", "16061901");
  backend.typeFrom(20);
  for (const char* answer : {"n", "n", "n"}) backend.typeLine(answer);

  EXPECT_EQ(runLoop(program), 0);
  ASSERT_EQ(card.sessions().size(), 1U);
  const SimulatedSoundCard::Session& phrase = card.sessions().front();
  EXPECT_GT(phrase.start, 2) << "started before the phrase";
  ASSERT_TRUE(phrase.stop.has_value());
  EXPECT_GE(*phrase.stop - phrase.start, kPhraseSeconds + kQuietBeforeStop);
  EXPECT_LE(*phrase.stop - phrase.start, kPhraseSeconds + 2 * kQuietBeforeStop);
  EXPECT_TRUE(card.heardSound());
  EXPECT_EQ(card.breaks(), 0);
}

}  // namespace

}  // namespace numerology::testing
