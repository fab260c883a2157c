/*
 * Feeds raw terminal bytes, stamped with made-up times, to a KeyDecoder and checks the keys and
 * reports that come out. Time is a plain number handed to feed and settle, so the tests neither
 * sleep nor read a clock. Typed keys are drained through takeKey and the terminal's answers
 * through takeReport. A single Esc byte may be a key or the start of a sequence, so the timing
 * tests turn on when settle may decide, and on how awaitReply puts that decision off.
 */
#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace numerology::testing {
namespace {

using Kind = Key::Kind;

Key character(char32_t c) { return Key{Kind::Character, c}; }
Key key(Kind kind) { return Key{kind, 0}; }

std::vector<Key> takeAll(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (const std::optional<Key> next = decoder.takeKey()) keys.push_back(*next);
  return keys;
}

// The bytes arrive at once and nothing follows for long: the keys they make.
TEST(KeyDecoderTest, BytesMakeTheKeysTheLineEditorKnows) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
  };
  // A \x escape takes in all hex digits that follow it, so an Esc directly before a digit or a
  // letter from a to f needs its literal split in two.
  const std::vector<Case> cases = {
      {"printable ASCII", "y 1,", {character('y'), character(' '), character('1'), character(',')}},
      {"Enter as carriage return or line feed", "\r\n", {key(Kind::Enter), key(Kind::Enter)}},
      {"Enter on the keypad", "\x1bOM", {key(Kind::Enter)}},
      {"Backspace as DEL or BS", "\x7f\x08", {key(Kind::Backspace), key(Kind::Backspace)}},
      {"Left, normal and application cursor keys", "\x1b[D\x1bOD", {key(Kind::Left), key(Kind::Left)}},
      {"Left with Ctrl", "\x1b[1;5D", {key(Kind::Left)}},
      {"a lone Esc", "\x1b", {key(Kind::Escape)}},
      {"two Escs", "\x1b\x1b", {key(Kind::Escape), key(Kind::Escape)}},
      {"Esc, then Left", "\x1b\x1b[D", {key(Kind::Escape), key(Kind::Left)}},
      {"other keys are no keys", "\x1b[A\x1b[3~\x1b[15~\x1bOP\t", {}},
      {"Alt with a letter is no key", "\x1bx", {}},
      {"a Cyrillic letter, whole", "ж", {character(U'ж')}},
      {"a sequence cut by a key", "\x1b[1\x7f", {key(Kind::Backspace)}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    // The second between feed and settle has to be longer than kEscTimeout, or the lone Esc cases
    // would still be pending when the keys are taken.
    decoder.feed(c.bytes, 10.0);
    decoder.settle(11.0);
    EXPECT_EQ(takeAll(decoder), c.keys) << c.what;
  }
}

TEST(KeyDecoderTest, EscIsTheKeyOnlyOnceItsTimeoutHasPassed) {
  KeyDecoder decoder;
  decoder.feed("\x1b", 2.0);
  ASSERT_EQ(decoder.settleDeadline(), 2.0 + KeyDecoder::kEscTimeout);

  decoder.settle(2.0 + KeyDecoder::kEscTimeout / 2);
  EXPECT_EQ(decoder.takeKey(), std::nullopt) << "too early to tell Esc from a sequence";

  // Settling exactly at the deadline is enough, so a caller that sleeps until settleDeadline gets
  // the key on its first try.
  decoder.settle(2.0 + KeyDecoder::kEscTimeout);
  EXPECT_EQ(decoder.takeKey(), key(Kind::Escape));
  EXPECT_EQ(decoder.settleDeadline(), std::nullopt);
}

TEST(KeyDecoderTest, ASequenceThatArrivesInPiecesWithinTheTimeoutIsOneKey) {
  KeyDecoder decoder;
  decoder.feed("\x1b", 1.0);
  decoder.settle(1.01);
  decoder.feed("[", 1.02);
  // The final D completes the sequence by itself: no settle follows, and no deadline may be left
  // behind.
  decoder.feed("D", 1.03);

  EXPECT_EQ(takeAll(decoder), std::vector<Key>{key(Kind::Left)});
  EXPECT_EQ(decoder.settleDeadline(), std::nullopt);
}

TEST(KeyDecoderTest, TheTerminalsAnswersAreReportsNotKeys) {
  KeyDecoder decoder;
  // The c ends the second answer, so the b after it is typing again. Reports come out without
  // their leading Esc and [.
  decoder.feed("a\x1b[6;20;10t\x1b[?62;4;22cb", 0);

  EXPECT_EQ(takeAll(decoder), (std::vector<Key>{character('a'), character('b')}));
  EXPECT_EQ(decoder.takeReport(), "6;20;10t");
  EXPECT_EQ(decoder.takeReport(), "?62;4;22c");
  EXPECT_EQ(decoder.takeReport(), std::nullopt);
}

// While the start-up answer is awaited (here until 1.0), a slow line may
// split it after its Esc; the Esc waits for the next byte, and what comes
// after "[" is the answer, never typing.
TEST(KeyDecoderTest, AnAnswerSplitAfterItsEscIsNoTyping) {
  struct Piece {
    double time;
    std::string bytes;
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<Key> keys;
    bool answered;
  };
  const std::vector<Case> cases = {
      {"the rest comes half a second later", {{0.1, "\x1b"}, {0.6, "[?62;4c"}}, {}, true},
      {"the rest comes in pieces", {{0.1, "\x1b"}, {0.3, "["}, {0.5, "?62;"}, {0.7, "4c"}}, {}, true},
      {"Esc typed, then a letter", {{0.1, "\x1b"}, {0.4, "x"}}, {key(Kind::Escape), character('x')}, false},
      {"the rest comes after the wait: dropped", {{0.1, "\x1b"}, {1.5, "[?62;4c"}}, {key(Kind::Escape)}, true},
      {"Esc, and after the wait a typed [",
       {{0.1, "\x1b"}, {1.5, "[a"}},
       {key(Kind::Escape), character('['), character('a')},
       false},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.awaitReply(1.0);
    bool answered = false;
    for (const Piece& piece : c.pieces) {
      // Settling comes before feeding, so that time passes before the new bytes count. With a
      // piece at 1.5, the wait that ended at 1.0 first turns the held Esc into a key; only then
      // does "[?62;4c" arrive, which must still be known as an answer without its Esc.
      decoder.settle(piece.time);
      decoder.feed(piece.bytes, piece.time);
      while (const std::optional<std::string> report = decoder.takeReport()) answered = answered || *report == "?62;4c";
    }
    decoder.settle(10.0);
    EXPECT_EQ(takeAll(decoder), c.keys) << c.what;
    EXPECT_EQ(answered, c.answered) << c.what;
  }
}

TEST(KeyDecoderTest, EscWaitsForTheAnswerOnlyUntilItComesOrTheWaitEnds) {
  KeyDecoder waiting;
  waiting.awaitReply(1.0);
  waiting.feed("\x1b", 0.1);
  EXPECT_EQ(waiting.settleDeadline(), 1.0) << "while the answer is awaited";

  KeyDecoder answered;
  answered.awaitReply(1.0);
  answered.feed("\x1b[?62c", 0.05);
  // 0.2 is still before the end of the wait at 1.0, but the answer at 0.05 has ended it early, so
  // the ordinary timeout applies.
  answered.feed("\x1b", 0.2);
  EXPECT_EQ(answered.settleDeadline(), 0.2 + KeyDecoder::kEscTimeout) << "once the answer has come";

  KeyDecoder neverAnswered;
  neverAnswered.awaitReply(1.0);
  // No settle comes between, so feed has to see from its own time that the wait is over.
  neverAnswered.feed("\x1b", 3.0);
  EXPECT_EQ(neverAnswered.settleDeadline(), 3.0 + KeyDecoder::kEscTimeout) << "after the wait, with no answer";
}

}  // namespace
}  // namespace numerology::testing
