/*
 * Turns lines of text into timed key presses, feeds them to a headless backend and prints them
 * back as readable text. Scripts are built by appending, so their order is the typing order; load
 * and describe both walk them from front to back.
 */
#include "tests/robustness/key_script.h"

#include <cstdio>

#include "console/screen/utf8.h"

namespace numerology::testing {

namespace {

std::string describeCharacter(char32_t character) {
  // A typed '<' is left out here and comes out as <U+003C>, so it can't be mistaken for the start
  // of a key name such as <BS>.
  if (character >= 33 && character <= 126 && character != '<') return {static_cast<char>(character)};
  if (character == ' ') return " ";
  char name[16];
  std::snprintf(name, sizeof name, "<U+%04X>", static_cast<unsigned>(character));
  return name;
}

std::string describeKey(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Character: return describeCharacter(key.character);
    case Key::Kind::Enter: return "\n";
    case Key::Kind::Backspace: return "<BS>";
    case Key::Kind::Left: return "<LEFT>";
    case Key::Kind::Escape: return "<ESC>";
  }
  return "<?>";
}

}  // namespace

void addLine(KeyScript& script, std::u32string_view text, double arrival) {
  for (const char32_t character : text) script.push_back({Key{Key::Kind::Character, character}, arrival});
  script.push_back({Key{Key::Kind::Enter, 0}, arrival});
}

KeyScript scriptOfLines(const std::vector<std::string>& lines) {
  KeyScript script;
  for (const std::string& line : lines) addLine(script, decodeUtf8(line));
  return script;
}

void load(const KeyScript& script, HeadlessBackend& backend) {
  for (const ScriptedKey& scripted : script) {
    // The arrival time is set before the key is queued, since the key takes its time from it.
    backend.typeFrom(scripted.arrival);
    if (scripted.key.kind == Key::Kind::Character) {
      backend.type(encodeUtf8(scripted.key.character));
    } else {
      backend.press(scripted.key.kind);
    }
  }
}

std::string describe(const KeyScript& script) {
  std::string text;
  double arrival = 0;
  for (const ScriptedKey& scripted : script) {
    // Starting from 0, keys typed ahead get no mark; arrivals 0, 0, 2.5, 2.5 give a single "@2.5s
    // " before the third key.
    if (scripted.arrival != arrival) {
      arrival = scripted.arrival;
      char mark[32];
      std::snprintf(mark, sizeof mark, "@%.1fs ", arrival);
      text += mark;
    }
    text += describeKey(scripted.key);
  }
  return text;
}

}  // namespace numerology::testing
