/*
 * Feeds keys one at a time to LineEditor::apply and checks the line that results and the effect
 * reported for a key. Small helpers build key sequences from plain text and named keys, so that a
 * script reads in the order it is typed. One test runs a table of such scripts, the other fills a
 * line to its limit.
 */
#include "console/input/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numerology {
namespace {

using Effect = LineEditor::Effect;

Key character(char32_t c) { return Key{Key::Kind::Character, c}; }
const Key kEnter{Key::Kind::Enter, 0};
const Key kBackspace{Key::Kind::Backspace, 0};
const Key kLeft{Key::Kind::Left, 0};
const Key kEscape{Key::Kind::Escape, 0};

// The cast to unsigned char keeps a byte above 127 from turning into a huge code where char is
// signed.
std::vector<Key> typed(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(character(static_cast<unsigned char>(c)));
  return keys;
}

// Takes the left side by value and extends that copy, so sums chain from left to right and the
// named keys stay unchanged.
std::vector<Key> operator+(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

struct Script {
  const char* name;
  std::vector<Key> keys;
  std::string text;   // the line after every key has been applied
  Effect lastEffect;  // what the last key did
};

// Only the last key's effect is compared. With "a" and two backspaces the first removes the letter
// and the second, finding an empty line, must report Ignored. Enter leaves the text in place,
// trailing blank included.
TEST(LineEditorTest, KeyScriptsGiveTheirLine) {
  const std::vector<Script> scripts = {
      // name, keys, resulting text, effect of the last key
      {"printable ASCII is appended", typed(" ~Az09,\""), " ~Az09,\"", Effect::Appended},
      {"backspace removes the last", typed("abc") + std::vector{kBackspace}, "ab", Effect::RemovedLast},
      {"left removes the last", typed("abc") + std::vector{kLeft, kLeft}, "a", Effect::RemovedLast},
      {"removal past the start is ignored", typed("a") + std::vector{kBackspace, kBackspace}, "", Effect::Ignored},
      {"escape removes all", typed("abc") + std::vector{kEscape}, "", Effect::RemovedAll},
      {"escape on an empty line is ignored", std::vector{kEscape}, "", Effect::Ignored},
      {"typing goes on after escape", typed("ab") + std::vector{kEscape} + typed("c"), "c", Effect::Appended},
      {"Cyrillic letters are ignored", typed("a") + std::vector{character(U'Ж')}, "a", Effect::Ignored},
      {"control characters are ignored", typed("a") + std::vector{character(U'\t')}, "a", Effect::Ignored},
      {"DEL is ignored", typed("a") + std::vector{character(127)}, "a", Effect::Ignored},
      {"below blank is ignored", std::vector{character(31)}, "", Effect::Ignored},
      {"enter finishes the line", typed("y ") + std::vector{kEnter}, "y ", Effect::Finished},
      {"enter on an empty line finishes it", std::vector{kEnter}, "", Effect::Finished},
  };
  for (const Script& script : scripts) {
    LineEditor editor;
    // This starting value is overwritten by the first key, so a script with no keys would report
    // Ignored.
    Effect effect = Effect::Ignored;
    for (const Key& key : script.keys) effect = editor.apply(key);
    EXPECT_EQ(editor.text(), script.text) << script.name;
    EXPECT_EQ(effect, script.lastEffect) << script.name;
  }
}

// The literal 255 pins the value of kMaxLength as well as the behaviour at the limit. Filling uses
// ASSERT because the later checks mean nothing unless the line is full.
TEST(LineEditorTest, LineStopsGrowingAt255Characters) {
  LineEditor editor;
  for (std::size_t i = 0; i < LineEditor::kMaxLength; ++i) {
    ASSERT_EQ(editor.apply(character(U'0' + static_cast<char32_t>(i % 10))), Effect::Appended) << i;
  }
  EXPECT_EQ(editor.apply(character(U'x')), Effect::Ignored);
  EXPECT_EQ(editor.text().size(), 255U);
  EXPECT_EQ(editor.text().back(), '4');  // 254 % 10: the 256th key left no mark

  // Removing one character from a full line makes room for exactly one more, so the x refused
  // before is now accepted.
  EXPECT_EQ(editor.apply(kBackspace), Effect::RemovedLast);
  EXPECT_EQ(editor.apply(character(U'x')), Effect::Appended);
  EXPECT_EQ(editor.text().size(), 255U);
  EXPECT_EQ(editor.text().back(), 'x');
}

}  // namespace
}  // namespace numerology
