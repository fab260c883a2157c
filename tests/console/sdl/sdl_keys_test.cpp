/*
 * Checks what SDL key presses ask of the program: a key for the line editor, a switch of full
 * screen, or nothing. Both tests run a table of events built by keyDown through keyDownAction and
 * compare the results. GoogleTest finds the PrintTo overloads through the namespace of their
 * arguments, so they stand outside the unnamed namespace.
 */
#include "console/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace numerology {

// How the failures below name what they got.
void PrintTo(const NoAction&, std::ostream* out) { *out << "no action"; }
void PrintTo(const ToggleFullScreen&, std::ostream* out) { *out << "full screen toggle"; }
void PrintTo(const Key& key, std::ostream* out) {
  // Indexed by the number of the kind, so the names must keep the order of Key::Kind; a kind added
  // there needs its name here.
  constexpr const char* kNames[] = {"Character", "Enter", "Backspace", "Left", "Escape"};
  *out << kNames[static_cast<int>(key.kind)];
  if (key.kind == Key::Kind::Character) *out << " U+" << std::hex << static_cast<unsigned>(key.character);
}

namespace testing {
namespace {

enum class Repeat { No, Yes };

// Starts from a zeroed event and fills in the fields of a key press. The modifiers are passed as
// an int because joining two of them, as in KMOD_LALT | KMOD_NUM, gives an int; SDL stores them in
// 16 bits.
SDL_KeyboardEvent keyDown(SDL_Keycode sym, int mod = KMOD_NONE, Repeat repeat = Repeat::No) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.repeat = repeat == Repeat::Yes ? 1 : 0;
  event.keysym.sym = sym;
  event.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.keysym.mod = static_cast<Uint16>(mod);
  return event;
}

// For the kinds that carry no text; the character stays 0.
Key key(Key::Kind kind) { return Key{kind, 0}; }

TEST(SdlKeys, KeyPressesBecomeTheKeysTheLineEditorKnowsOrNothing) {
  // what is pressed, the press, what it asks for
  struct Case {
    const char* what;
    SDL_KeyboardEvent event;
    KeyDownAction action;
  };
  const std::vector<Case> cases = {
      {"Enter", keyDown(SDLK_RETURN), key(Key::Kind::Enter)},
      {"Enter of the keypad", keyDown(SDLK_KP_ENTER), key(Key::Kind::Enter)},
      {"Shift+Enter", keyDown(SDLK_RETURN, KMOD_LSHIFT), key(Key::Kind::Enter)},
      {"Ctrl+Enter", keyDown(SDLK_RETURN, KMOD_LCTRL), key(Key::Kind::Enter)},
      {"Backspace", keyDown(SDLK_BACKSPACE), key(Key::Kind::Backspace)},
      {"Backspace held down", keyDown(SDLK_BACKSPACE, KMOD_NONE, Repeat::Yes), key(Key::Kind::Backspace)},
      {"Left arrow", keyDown(SDLK_LEFT), key(Key::Kind::Left)},
      {"Escape", keyDown(SDLK_ESCAPE), key(Key::Kind::Escape)},
      {"Right arrow", keyDown(SDLK_RIGHT), NoAction{}},
      {"Up arrow", keyDown(SDLK_UP), NoAction{}},
      {"Down arrow", keyDown(SDLK_DOWN), NoAction{}},
      {"Delete", keyDown(SDLK_DELETE), NoAction{}},
      {"Tab", keyDown(SDLK_TAB), NoAction{}},
      {"F1", keyDown(SDLK_F1), NoAction{}},
      {"a letter, which comes as text", keyDown(SDLK_a), NoAction{}},
      {"a digit, which comes as text", keyDown(SDLK_1), NoAction{}},
      {"the space bar, which comes as text", keyDown(SDLK_SPACE), NoAction{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyDownAction(c.event), c.action) << c.what;
  }
}

// A held key sends further key-down events marked as repeats. If those toggled too, the window
// would flip back and forth until the keys were released, so a repeat with Alt asks for nothing,
// not even a plain Enter.
TEST(SdlKeys, AltEnterTogglesFullScreenOnceHoweverLongItIsHeldAndIsNoEnter) {
  // what is pressed, the press, what it asks for
  struct Case {
    const char* what;
    SDL_KeyboardEvent event;
    KeyDownAction action;
  };
  const std::vector<Case> cases = {
      {"left Alt+Enter", keyDown(SDLK_RETURN, KMOD_LALT), ToggleFullScreen{}},
      {"right Alt+Enter", keyDown(SDLK_RETURN, KMOD_RALT), ToggleFullScreen{}},
      {"Alt+Enter of the keypad", keyDown(SDLK_KP_ENTER, KMOD_LALT), ToggleFullScreen{}},
      {"Alt+Enter with Num Lock on", keyDown(SDLK_RETURN, KMOD_LALT | KMOD_NUM), ToggleFullScreen{}},
      {"Alt+Enter held down", keyDown(SDLK_RETURN, KMOD_LALT, Repeat::Yes), NoAction{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyDownAction(c.event), c.action) << c.what;
  }
}

}  // namespace
}  // namespace testing
}  // namespace numerology
