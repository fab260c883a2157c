#include "console/sdl/sdl_keys.h"

namespace numerology {

namespace {

// Enter with Alt switches full screen, once however long it is held, and is
// no Enter for the program; with any other modifier it is Enter.
KeyDownAction enterAction(const SDL_KeyboardEvent& event) {
  if ((event.keysym.mod & KMOD_ALT) == 0) return Key{Key::Kind::Enter, 0};
  if (event.repeat != 0) return NoAction{};
  return ToggleFullScreen{};
}

}  // namespace

KeyDownAction keyDownAction(const SDL_KeyboardEvent& event) {
  switch (event.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return enterAction(event);
    case SDLK_BACKSPACE: return Key{Key::Kind::Backspace, 0};
    case SDLK_LEFT: return Key{Key::Kind::Left, 0};
    case SDLK_ESCAPE: return Key{Key::Kind::Escape, 0};
    default: return NoAction{};
  }
}

}  // namespace numerology
